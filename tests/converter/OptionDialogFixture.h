#pragma once
// The converter window with its MP3 or Ogg Vorbis dialog, and what its
// writer encodes after an apply.

#include "ConverterFixture.h"

#include <QByteArray>

class OptionDialogTest : public ConverterTest {
protected:
    // A quarter second of a 1 kHz tone written through the converter's
    // writer to name in the program folder; the file's bytes.
    static QByteArray encodeTone(ConverterfrmDialog& w, const QString& name);
    // Runs act on the dialog that the converter's ImageSet index opens
    // modally, while it is open.
    template <typename Dialog, typename Act>
    static void whileOpen(ConverterfrmDialog& w, int index, Act act);
};

#include <QApplication>
#include <QTimer>

template <typename Dialog, typename Act>
void OptionDialogTest::whileOpen(ConverterfrmDialog& w, int index, Act act)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    w.ImageSet_Click(index);
    EXPECT_TRUE(ran);
}
