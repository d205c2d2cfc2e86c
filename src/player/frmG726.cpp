/*
 * Sets the bits per codeword of a G.726 recording. The one option frame feeds Bits, which starts
 * at 4.
 */
#include "player/frmG726.h"

#include "platform/audio/AudioFile2.h"

#include <QLayout>

frmG726::frmG726(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set CCUIT G.726 Format"), owner,
                         Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Four choices, 2 to 5 bits, in a single column; the value stored in Bits is the bit count.
    addOptions(QStringLiteral("ADPCM Bit"),
               {{"Option1_0", "2 bit (16 kbps)", 2},
                {"Option1_1", "3 bit (24 kbps)", 3},
                {"Option1_2", "4 bit (32 kbps)", 4},
                {"Option1_3", "5 bit (40 kbps)", 5}},
               Bits, 1);
    addButtons();
    // Fixes the dialog at its layout's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmG726::applyFormat()
{
    // The rate is whatever the file object already holds; only the bits come from the dialog.
    file_.SetFormatG726(file_.SampleRate(), Bits);
}
