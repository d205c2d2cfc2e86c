#include "burner/CDfrmWarning.h"

#include "burner/CDWriterMain.h"
#include "common/records/DriveAccessHint.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/skin/BurnerDialogsLayout.h"
#include "platform/cd/AudioCDWriter2.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* Line(const QString& text, QWidget* parent, bool underline = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (underline) {
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }
    return label;
}

}

CDfrmWarning::CDfrmWarning(CDWriterMain& burner) : QDialog(&burner)
{
    setObjectName(QStringLiteral("CDfrmWarning"));
    setWindowTitle(QStringLiteral("Access to CD/DVD drives is denied"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Line(QStringLiteral("Tunemill was unable to access the following CD/DVD drives:"), this));
    lblAccessDeniedDrives = Line(burner.AudioCDWriter1->DeniedDrives(), this);
    lblAccessDeniedDrives->setAlignment(Qt::AlignCenter);
    {
        const auto red = BurnerDialogsLayout::DeniedDrives;
        QPalette palette = lblAccessDeniedDrives->palette();
        palette.setColor(QPalette::WindowText, red.as<QColor>());
        lblAccessDeniedDrives->setPalette(palette);
    }
    layout->addWidget(lblAccessDeniedDrives);

    auto* area = new QFrame(this);
    area->setFrameShape(QFrame::Box);
    area->setAutoFillBackground(true);
    {
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        area->setPalette(palette);
    }
    auto* lines = new QVBoxLayout(area);
    const auto add = [&](const QString& text, bool underline = false) { lines->addWidget(Line(text, area, underline)); };
    add(QStringLiteral("Denied access to CD/DVD drive could be caused by one of the following reasons:"));
    add(QStringLiteral("1. Your CD/DVD drive is occupied with another application"));
    add(QStringLiteral("Solution:"), true);
    add(QStringLiteral("Make sure there are no any other applications running that might use CD- drives. Check out "
                       "Task Manager, System Tray or virtual CD-ROMs (note, that CD-drive could be occupied with any "
                       "CD/DVD player software, Windows Media Player, etc.) You can't use the CD-drives  in "
                       "AudioCDWriter2 while either one of the enumerated programs is running."));
    add(QStringLiteral("2. Access to CD/DVD drives is denied by your system Administrator."));
    add(QStringLiteral("Solution:"), true);
    add(QStringLiteral("Ask your system Administrator to configure your system as follows:"));
    for (const char* step : {"--> Control Panel", "--> Administrative Tools", "--> Local Security Policy",
                             "--> Security Options."})
        add(QString::fromLatin1(step));
    add(QStringLiteral("Set 'Restrict CD-ROM access to locally logged-on users only' to Enabled"));
    layout->addWidget(area);
    // Our own note for Linux stands below the quoted advice, as in the ripper's.
    layout->addWidget(Line(QString::fromUtf8(kLinuxDriveAccessHint), this));

    ImageOk = MakePictureButton(QStringLiteral("OK"), this);
    layout->addWidget(ImageOk, 0, Qt::AlignHCenter);
    connect(ImageOk, &QPushButton::clicked, this, &QDialog::accept);
    setFixedWidth(560);
    adjustSize();
    CentreOnScreen(this);
}
