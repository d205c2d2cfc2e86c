/*
 * Shared setup for the ripper's dialogs: their window flags, fixed size, centring and skinned
 * picture buttons.
 */
#include "ripper/RipDialogs.h"

#include "common/widgets/PictureButton.h"
#include "common/widgets/SkinnedWindow.h"

#include <QDialog>
#include <QLayout>
#include <QPushButton>

Qt::WindowFlags RipDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PlaceRipDialog(QDialog* dialog)
{
    // SetFixedSize ties the dialog to its layout's size hint, so adjustSize sets the final size
    // before centring.
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog->adjustSize();
    CentreOnScreen(dialog);
}

QPushButton* MakeRipDialogButton(const QString& text, QWidget* parent, int index)
{
    // For example, index 3 asks for the picture "ImageCMD3".
    return MakePictureButton(text, parent, QStringLiteral("ImageCMD%1").arg(index));
}
