#pragma once
// The other-products dialog: four panels, each a product of the maker with
// its title, description, icon and a "More..." link. It stays open after a
// link; each opening makes a new dialog.

#include <QDialog>

#include <array>
#include <cstdint>

class ImageControl;
class LinkLabel;
class PlaylistRows;
class QLabel;

class xDialogProd : public QDialog {
    Q_OBJECT
public:
    // The rows and the hand-over code are not used by this dialog.
    xDialogProd(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);

    // Panels 0 upper left, 1 upper right, 2 lower right, 3 lower left.
    static constexpr int PanelCount = 4;
    // The address a panel's links open.
    static QString PanelTarget(int panel);
    // Whether a panel's icon is a link too (the lower left one is not).
    static bool IconIsLink(int panel);

    std::array<QLabel*, PanelCount> LabelProduct;
    std::array<QLabel*, PanelCount> TextProduct;
    std::array<ImageControl*, PanelCount> ImageProduct;
    std::array<LinkLabel*, PanelCount> LabelMore;

    void LabelMore_Click(int panel);
    void ImageProduct_Click(int panel);
};
