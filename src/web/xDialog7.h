#pragma once
// The Live Update dialog: checks the maker's server for a newer version, shows
// the release notes and holds the automatic-check setting.
//
// One instance serves the whole run (Instance()). Closing it unloads it: its
// controls start afresh at the next opening, but ReleasePage, flgBusy and the
// settings copy keep their values. CheckUpdate loads it without showing it.

#include "common/records/UpdateSettings.h"

#include <QDialog>
#include <QString>

#include <array>

class InetUpdate;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class xDialog7 : public QDialog {
    Q_OBJECT
public:
    // The program-wide dialog, made on first use and kept until the process ends.
    static xDialog7& Instance();

    explicit xDialog7(QWidget* parent = nullptr);
    ~xDialog7() override;

    // Fetches the version text and reports the result. True when the server
    // names a newer version. While StartupUpdate is set only a newer version
    // is reported; failures and "no update" stay silent and leave the notes.
    // Refused (false) while a check runs.
    bool CheckUpdate();

    // Loads the dialog if it is not loaded, then shows it modally until closed.
    void ShowModal();
    // Sets the controls to their start and reads the settings, unless loaded.
    void Load();
    bool IsLoaded() const { return loaded_; }

    const QString& ReleasePage() const { return ReleasePage_; }
    bool flgBusy() const { return flgBusy_; }
    const UpdateSettings& Settings() const { return settings_; }
    ::InetUpdate& inetUpdate() { return *inet_; }

    // Controls, named as the window's handlers know them.
    QCheckBox* Check1;
    std::array<QPushButton*, 3> ImageCMD;  // 0 Check Now, 1 Quit, 2 More Details
    QLabel* Labelinfo;
    QGroupBox* Frame2;
    QPlainTextEdit* TextInfo;

    // Refused while a fetch runs; closing unloads the dialog.
    void done(int result) override;

private:
    void buildControls();
    void Check1_Click(bool checked);
    void ImageCMD_Click(int index);
    void showNotes(const QString& notes);

    ::InetUpdate* inet_;
    QString ReleasePage_;
    bool flgBusy_ = false;
    bool checkRunning_ = false;
    bool loaded_ = false;
    UpdateSettings settings_;
};
