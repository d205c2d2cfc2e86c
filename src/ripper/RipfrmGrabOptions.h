#pragma once
// The ripper's dialog "Grab scratched CD discs options": how the grabber
// reads a disc with damaged sectors (read mode, read attempts, and what to do
// with a sector that stays unreadable). Every change goes to the grabber at
// once; there is nothing to apply or cancel.
//
// It opens on the settings in force: the grabber's mode (the preview's mode
// 0 checks none), its error action, and its attempts in the box and on the
// up-down. The up-down then counts from its own value: after a mode that
// changed the attempts, an arrow steps from the up-down's previous value.
// A grabber call that fails changes nothing shown.
//
// Opened modally by RipfrmMain, owned by it; it reaches the grabber through
// the window's public member.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RipfrmMain;
class UpDown;

class RipfrmGrabOptions : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmGrabOptions(RipfrmMain* ripper);

    // mode 1 Burst .. 4 Paranoid.
    void optMode_Click(int mode);
    void udRetries_Change();
    // action 0 STOP, 1 SILENCE, 2 CUT.
    void optAction_Click(int action);
    void ImageCMD_Click(int Index);

    QRadioButton* optBurst;
    QRadioButton* optSynch;
    QRadioButton* optSecure;
    QRadioButton* optParanoid;
    QLineEdit* txtGrabRetriesOnError;
    UpDown* udRetries;
    QRadioButton* optStop;
    QRadioButton* optSilence;
    QRadioButton* optCut;
    std::array<QPushButton*, 1> ImageCMD{};

protected:
    RipfrmMain* ripper_;

private:
    void buildControls();
    void showSettingsInForce();
    void showAttempts();

    QButtonGroup* modes_;
    QButtonGroup* actions_;
};
