#pragma once
// The erase dialog: a quick (table of contents) or full erase of a
// rewritable disc. The erase runs as the writer's job; the dialog follows
// its reports through the burner's flags and ends with FinishErase, which
// refreshes the burner's status and closes it. While the erase runs the
// dialog cannot be closed: a libburn erase cannot be stopped.

#include <QDialog>

#include <cstdint>

class CDWriterMain;
class QPushButton;
class QRadioButton;
class ReportBar;

class CDfrmErase : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmErase(CDWriterMain& burner);

    bool QuickErase = true;
    bool erasing() const { return erasing_; }

    QRadioButton* eraseQuickOpt;
    QRadioButton* eraseFullOpt;
    QPushButton* ImageErase;
    // Closes the dialog without an erase, as the burner's other dialogs
    // close; locked while an erase runs.
    QPushButton* ImageClose;
    ReportBar* ProgressBar1;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ImageErase_Click();
    // A report or an error of the writer while the erase runs (after the
    // burner's own handler has set its flags).
    void eraseReport();
    void FinishErase();

    CDWriterMain& burner_;
    bool erasing_ = false;
};
