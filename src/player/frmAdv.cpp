/*
 * Edits the advanced controls of the recorder's current line. The combo lists them by index, and
 * picking one reads its value: a Boolean shows the check box, an integer shows the slider, and the
 * dialog is resized to fit. Each edit is written to the recorder and then read back, so the
 * control shows what the recorder kept. showing_ keeps the slider's programmatic updates from
 * being written again.
 */
#include "player/frmAdv.h"

#include "common/widgets/SkinColours.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

#include <cstdlib>

namespace {

// Dialog widths with the check box and with the slider; the combo sits at the left in both.
constexpr int CheckWidthTwips = 3750;
constexpr int SliderWidthTwips = 5520;
constexpr int DialogHeight = 44;  // pixels
// The slider shows only a value's size, 0..65535; the sign is held in sign_.
constexpr int MaxValue = 65535;

}

frmAdv::frmAdv(AudioRecord2& record, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      record_(record)
{
    UseSkinDialog(this);
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(8, 10, 150, 24);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(170, 12, 20, 20);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(0, MaxValue);
    // A page step is 65535 / 16 = 4095.
    Slider1->setPageStep(MaxValue / 16);
    Slider1->setTracking(false);  // reports when a drag ends and for every key
    Slider1->setGeometry(170, 12, TwipsToPixelsX(SliderWidthTwips) - 180, 20);
    Slider1->hide();
    setFixedSize(TwipsToPixelsX(CheckWidthTwips), DialogHeight);

    setWindowTitle(record_.LineName() + QStringLiteral(": Advanced Properties"));
    // Indices run from 0 through LastAdvancedIndex inclusive, so a negative last index leaves the
    // combo empty.
    for (int k = 0; k <= record_.LastAdvancedIndex(); ++k)
        Combo1->addItem(record_.AdvancedName(k));
    // Connected after the items are added, so filling the combo does not run Combo1_Click.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // Without the guard, the setValue calls that show a read-back value would write that value to
    // the recorder again.
    connect(Slider1, &QSlider::valueChanged, this, [this] {
        if (!showing_)
            Slider1_Click();
    });
    // The explicit call shows entry 0's control, since no index change fires here.
    if (Combo1->count() > 0)
        Combo1_Click();  // entry 0 is current already
}

void frmAdv::Combo1_Click()
{
    const int p = Combo1->currentIndex();
    if (p < 0)
        return;
    const QVariant v = record_.AdvancedValue(p);
    // A value of any other type leaves the controls and the size as they were.
    if (v.typeId() == QMetaType::Bool) {
        Slider1->hide();
        Check1->show();
        setFixedSize(TwipsToPixelsX(CheckWidthTwips), DialogHeight);
        Check1->setChecked(v.toBool());
    } else if (v.typeId() == QMetaType::Int) {
        const int value = v.toInt();
        // Example: −300 is shown as 300 with sign_ −1. Moving the slider to 500 then writes −500.
        sign_ = value < 0 ? -1 : 1;
        showing_ = true;
        Slider1->setValue(std::abs(value));
        showing_ = false;
        Slider1->show();
        Check1->hide();
        setFixedSize(TwipsToPixelsX(SliderWidthTwips), DialogHeight);
    }
}

void frmAdv::Check1_Click()
{
    const int p = Combo1->currentIndex();
    record_.SetAdvancedValue(p, Check1->isChecked());
    // Read back, so the box shows what the recorder kept, not the click.
    Check1->setChecked(record_.AdvancedValue(p).toBool());
}

void frmAdv::Slider1_Click()
{
    const int p = Combo1->currentIndex();
    record_.SetAdvancedValue(p, sign_ * Slider1->value());
    // The stored value may differ from the one written; the slider and sign_ follow the stored
    // one.
    const int value = record_.AdvancedValue(p).toInt();
    sign_ = value < 0 ? -1 : 1;
    showing_ = true;
    Slider1->setValue(std::abs(value));
    showing_ = false;
}
