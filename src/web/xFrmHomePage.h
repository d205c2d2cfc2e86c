#pragma once
// The home-page dialog: the product's home page and three mirror sites. A
// click on an address opens it in the browser and closes the dialog.

#include <QDialog>

#include <array>
#include <cstdint>

class LinkLabel;
class PlaylistRows;

class xFrmHomePage : public QDialog {
    Q_OBJECT
public:
    // The rows and the hand-over code are not used by this dialog.
    xFrmHomePage(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);

    // The address each link opens.
    static QString WebAddressTarget(int index);

    std::array<LinkLabel*, 4> WebAddress;
    void WebAddress_Click(int index);
};
