#pragma once
// The FreeDB options dialog of the ripper: the server entry, port, time-out
// and proxy, the client's name, application and version, and the source of
// the album information. Each opening puts the first server in effect; OK
// stores the boxes, Close only what the source options stored at once.

#include <QDialog>

#include <array>
#include <cstdint>

class FreeDBInfo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RipfrmFreeDB : public QDialog {
    Q_OBJECT
public:
    // info and albumInfoSource are the ripper window's, and outlive the dialog.
    RipfrmFreeDB(FreeDBInfo& info, int32_t& albumInfoSource, QWidget* owner = nullptr);

    QComboBox* cmbSiteURL;
    QLineEdit* txtPort;
    QLineEdit* txtTimeOut;
    QLineEdit* txtProxy;
    QLineEdit* txtUserName;
    QLineEdit* txtApplication;
    QLineEdit* txtVersion;
    // 0 any available source, 1 the FreeDB server only, 2 the local file.
    std::array<QRadioButton*, 3> optSource;
    // 0 OK (store and close), 1 close.
    std::array<QPushButton*, 2> ImageCommand;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void ImageCommand_Click(int index);

    FreeDBInfo& info_;
    int32_t& albumInfoSource_;
};
