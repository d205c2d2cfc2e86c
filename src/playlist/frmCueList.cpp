/*
 * Builds a fixed-size dialog that holds a cue index spin box, five text boxes and the Add, Change
 * and Delete buttons, all working on the owner's AudioInformation. When the spin box value
 * changes, showCue shows the texts of that cue. Each button passes the typed texts to a CueEditing
 * action. When the action succeeds, the range is read again after an add or a delete, and the
 * shown texts are refreshed. Signals from the spin box are blocked while its range and value are
 * set, so showCue runs only where the code calls it.
 */
#include "playlist/frmCueList.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/ui/MessageBox.h"
#include "playlist/CueEditing.h"
#include "playlist/frmInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// 6015 x 3015 twips.
constexpr int FormWidth = 401;
// Fifteen twips to a pixel: 6015 / 15 = 401 and 3015 / 15 = 201.
constexpr int FormHeight = 201;

}

frmCueList::frmCueList(frmInfo& owner)
    : QDialog(&owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("frmCueList"));
    setWindowTitle(QStringLiteral("CueList"));
    setFixedSize(FormWidth, FormHeight);
    // The controls must exist before the skin is applied and the range is set.
    buildControls();
    UseSkinDialog(this);
    setRange();
    {
        const QSignalBlocker quiet(udCueIndex);
        // The window opens on the lowest index, in place of the current cue that setRange chose,
        // and showCue then runs once for it.
        udCueIndex->setValue(udCueIndex->minimum());
    }
    showCue();
}

void frmCueList::buildControls()
{
    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    udCueIndex = new QSpinBox(this);
    fields->addRow(QStringLiteral("Index:"), udCueIndex);
    // Each call adds a labelled row below the last one, so the calls below set the order of the
    // rows.
    auto box = [&](const char* caption) {
        auto* edit = new QLineEdit(this);
        fields->addRow(QString::fromLatin1(caption), edit);
        return edit;
    };
    tPosition = box("Position:");
    tLength = box("Length:");
    tLabel = box("Label:");
    tNote = box("Note:");
    tText = box("Text:");
    column->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    const char* texts[] = {"Add", "Change", "Delete"};
    for (int i = 0; i < 3; ++i) {
        ImageCMD[i] = MakeImageCMD(QString::fromLatin1(texts[i]), this, i);
        buttons->addWidget(ImageCMD[i]);
        // The button's position becomes the index that ImageCMD_Click acts on.
        connect(ImageCMD[i], &QPushButton::clicked, this, [this, i] { ImageCMD_Click(i); });
    }
    column->addLayout(buttons);
    connect(udCueIndex, &QSpinBox::valueChanged, this, [this] { showCue(); });
}

void frmCueList::setRange()
{
    // Setting the range can clamp and change the value, and a signal from that would call showCue
    // in the middle of the update.
    const QSignalBlocker quiet(udCueIndex);
    const CueIndexRange range = CueRangeOf(*owner_.AudioInformation);
    udCueIndex->setRange(range.minimum, range.maximum);
    // QSpinBox clamps a current cue that lies outside the range to its nearest end.
    udCueIndex->setValue(owner_.AudioInformation->CurrentCue());
}

void frmCueList::showCue()
{
    // Nothing is kept in the window: each call reads the cue's texts back from the object.
    const CueTexts shown = ShowCue(*owner_.AudioInformation, udCueIndex->value());
    tPosition->setText(shown.position);
    tLength->setText(shown.length);
    tLabel->setText(shown.label);
    tNote->setText(shown.note);
    tText->setText(shown.text);
}

void frmCueList::ImageCMD_Click(int Index)
{
    // The texts are read for every button; Delete does not use them.
    const CueTexts typed{tPosition->text(), tLength->text(), tLabel->text(), tNote->text(), tText->text()};
    AudioInformation2& info = *owner_.AudioInformation;
    CueEditResult result = CueEditResult::Done;
    switch (Index) {
    case 0: result = AddCueFromTexts(info, typed); break;
    case 1: result = ChangeCurrentCue(info, typed); break;
    case 2: result = DeleteCurrentCue(info); break;
    // An unknown index does nothing and shows no message.
    default: return;
    }
    if (result != CueEditResult::Done) {
        // The typed texts stay for the user to mend.
        MsgBox(CueEditMessage(result), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
        return;
    }
    // A change leaves the number of cues as it was, so only add and delete read the range and the
    // current cue again.
    if (Index != 1)
        setRange();
    showCue();
}
