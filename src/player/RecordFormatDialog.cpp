/*
 * Shared base of the record format dialogs. A subclass adds its option frames with addOptions,
 * then the Ok/Cancel row with addButtons. "Ok" runs the subclass's applyFormat and then copies the
 * file object's format text into the set-up dialog's box.
 */
#include "player/RecordFormatDialog.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioFile2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RecordFormatDialog::RecordFormatDialog(AudioFile2& file, QLineEdit& text4, const QString& caption, QWidget* owner,
                                       Qt::WindowFlags flags)
    : QDialog(owner, flags), file_(file), text4_(text4), layout_(new QVBoxLayout(this))
{
    setWindowTitle(caption);
    UseSkinDialog(this);
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
}

void RecordFormatDialog::addOptions(const QString& caption, const std::vector<OptionButton>& buttons, int& target,
                                    int columns)
{
    // The frame binds the chosen option's value to target, so target must outlive the dialog; the
    // subclasses pass their own fields.
    layout_->addWidget(MakeOptionFrame(caption, buttons, target, columns, this));
}

void RecordFormatDialog::addButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    const char* texts[2] = {"Ok", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* button = MakeImageCMD(QString::fromLatin1(texts[i]), this, i);
        // i is captured by value so that each button reports its own index: 0 is Ok, 1 is Cancel.
        connect(button, &QPushButton::clicked, this, [this, i] { okCancelClick(i); });
        row->addWidget(button);
        ImageCMD.push_back(button);
    }
    layout_->addLayout(row);
}

void RecordFormatDialog::okCancelClick(int index)
{
    if (index == 0) {
        // Applying comes before showing, so the box shows the format just set. With the base's
        // empty applyFormat, it shows the format the file already had.
        applyFormat();
        showFormat();
        accept();
    } else {
        reject();
    }
}

void RecordFormatDialog::showFormat()
{
    text4_.setText(file_.FormatString());
}
