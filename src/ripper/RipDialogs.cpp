#include "ripper/RipDialogs.h"

#include "common/SkinnedWindow.h"
#include "player/RecordFormatDialog.h"

#include <QDialog>
#include <QLayout>
#include <QPushButton>

Qt::WindowFlags RipDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PlaceRipDialog(QDialog* dialog)
{
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog->adjustSize();
    CentreOnScreen(dialog);
}

QPushButton* MakeRipDialogButton(const QString& text, QWidget* parent, int index)
{
    QPushButton* button = MakePictureButton(text, parent);
    button->setObjectName(QStringLiteral("ImageCMD%1").arg(index));
    return button;
}
