#pragma once
// The facts of the disc in the chosen recorder (type, status, used space,
// total capacity), with refresh, erase, eject and close. It is filled when
// it is shown and again when the erase dialog opened from it closes; a
// message box closing is no reason to read the disc again.

#include <QDialog>

#include <array>

class CDWriterMain;
class QPushButton;
class QLabel;

class CDfrmDiscInfo : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmDiscInfo(CDWriterMain& burner);

    void ShowDiscInfo();

    QLabel* cdTypeLbl;
    QLabel* cdStatusLbl;
    QLabel* cdUsedSpaceLbl;
    QLabel* cdTotalSpaceLbl;
    // 0 Refresh, 1 Erase, 2 Eject, 3 Close.
    std::array<QPushButton*, 4> ImageCMD{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activation();
    void ImageCMD_Click(int index);

    CDWriterMain& burner_;
};
