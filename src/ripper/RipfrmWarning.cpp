/*
 * A modal dialog naming the CD/DVD drives the scan could not open, with the likely reasons and
 * what to do. The constructor first fills texts_ in display order, with the denied drives second,
 * then builds one label per entry from that list: a lead line, the drive list in dark red, a white
 * framed block, the Linux hint and an OK button that accepts. Texts() returns the same list, so it
 * always matches what is shown. The size is fixed to the finished layout's size hint before the
 * dialog is centred.
 */
#include "ripper/RipfrmWarning.h"

#include "common/records/DriveAccessHint.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinnedWindow.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Long texts wrap at this width, which in turn bounds the fixed dialog width.
constexpr int TextWidth = 520;

QLabel* textLabel(const QString& text, QWidget* parent, bool underline = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text, so markup-like characters in a drive name are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setMaximumWidth(TextWidth);
    if (underline) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }
    return label;
}

}

RipfrmWarning::RipfrmWarning(const QString& deniedDrives, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RipfrmWarning"));
    setWindowTitle(QStringLiteral("Access to CD/DVD drives is denied"));
    setModal(true);

    // The indexes used below depend on this order: 0 the lead line, 1 the drives, 2 to 10 the
    // framed block, 11 the hint.
    texts_ = {
        QStringLiteral("Tunemill - Ripper was unable to access the following CD/DVD drives:"),
        deniedDrives,
        QStringLiteral("Denied access to CD/DVD drive could be caused by one of the following reasons:"),
        QStringLiteral("1. Your CD/DVD drive is occupied with another application"),
        QStringLiteral("Solution:"),
        QStringLiteral("Make sure there are no any other applications running that might use CD- drives. Check out "
                       "Task Manager, System Tray or virtual CD-ROMs (note, that CD-drive could be occupied with any "
                       "CD/DVD player software, Windows Media Player, etc.) You can't use the CD-drives  in "
                       "AudioCDGrabber2 while either one of the enumerated programs is running."),
        QStringLiteral("2. Access to CD/DVD drives is denied by your system Administrator."),
        QStringLiteral("Solution:"),
        QStringLiteral("Ask your system Administrator to configure your system as follows:"),
        QStringLiteral("--> Control Panel\n--> Administrative Tools\n--> Local Security Policy\n--> Security Options."),
        QStringLiteral("Set 'Restrict CD-ROM access to locally logged-on users only' to Enabled"),
        QString::fromLatin1(kLinuxDriveAccessHint),
    };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel(texts_[0], this));
    // Built from deniedDrives directly, the same text as entry 1.
    lblAccessDeniedDrives = textLabel(deniedDrives, this);
    lblAccessDeniedDrives->setObjectName(QStringLiteral("lblAccessDeniedDrives"));
    lblAccessDeniedDrives->setAlignment(Qt::AlignCenter);
    QPalette red = lblAccessDeniedDrives->palette();
    red.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    lblAccessDeniedDrives->setPalette(red);
    layout->addWidget(lblAccessDeniedDrives);

    // Items 3 to 11 stand on a white, framed area.
    auto* area = new QFrame(this);
    area->setFrameShape(QFrame::Box);
    // Without auto fill the white Window colour set below would not be painted behind the labels.
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    area->setPalette(white);
    auto* inner = new QVBoxLayout(area);
    for (int i = 2; i <= 10; ++i)
        inner->addWidget(textLabel(texts_[i], area, i == 4 || i == 7));
    layout->addWidget(area);
    layout->addWidget(textLabel(texts_[11], this));

    ImageCMD = MakePictureButton(QStringLiteral("OK"), this, QStringLiteral("ImageCMD"));
    layout->addWidget(ImageCMD, 0, Qt::AlignHCenter);
    connect(ImageCMD, &QPushButton::clicked, this, &QDialog::accept);

    // Taken after every widget is in the layout, so the fixed size fits all wrapped texts.
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

QStringList RipfrmWarning::Texts() const
{
    return texts_;
}
