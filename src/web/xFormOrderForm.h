#pragma once
// The services dialog "Internet Services and Supports": five links to pages
// of the product's and the maker's web sites. It stays open after a link.

#include <QDialog>

#include <array>
#include <cstdint>

class LinkLabel;
class PlaylistRows;

class xFormOrderForm : public QDialog {
    Q_OBJECT
public:
    // The rows and the hand-over code are not used by this dialog.
    xFormOrderForm(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);

    static QString LabellinkCaption(int index);
    // The address each link opens.
    static QString LabellinkTarget(int index);

    std::array<LinkLabel*, 5> Labellink;
    void Labellink_Click(int index);
};
