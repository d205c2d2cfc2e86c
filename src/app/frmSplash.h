#pragma once
// The About window: borderless, without task-bar entry, over a background
// picture; it shows the build number and closes when a mouse button is
// released over its background (not over one of its labels).

#include <QDialog>

class QLabel;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    QLabel* LabelBuild;
    QLabel* LabelWin;
    QLabel* LabelNotice;

    // The load step: centred on the screen, "Build " and the build number,
    // the labels at their places. Runs when the window is made.
    void Form_Load();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
