#pragma once
// The ripper's dialog "Windows Media Audio Options": the WMA profile of the
// ripper's output file. Every opening puts profile 10 on the output file at
// once, whatever it held; each step of the up-down puts its profile at once;
// Apply makes the profile shown the one Cancel returns to, Ok confirms it and
// closes, Cancel (and Esc) returns to the profile of the opening or of the
// last Apply and closes.
//
// Opened modally by RipfrmMain, owned by it; it reaches the output file
// through the window's public member.

#include <QDialog>

#include <array>
#include <cstdint>

class QPushButton;
class QLineEdit;
class RipfrmMain;
class UpDown;

class RipfrmWMA : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmWMA(RipfrmMain* ripper);

    void udWMAProfile_Change();
    // 0 Ok, 1 Cancel, 2 Apply.
    void ImageCMD_Click(int Index);
    void reject() override;

    int32_t CurProfile = 0;
    int32_t OldProfile = 0;

    QLineEdit* txtWMAFormatString;
    QLineEdit* txtWMAProfile;
    UpDown* udWMAProfile;
    std::array<QPushButton*, 3> ImageCMD{};

protected:
    RipfrmMain* ripper_;

private:
    void setProfile(int32_t profile);
};
