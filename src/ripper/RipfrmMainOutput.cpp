// The ripper window's output format (which decides the ripped files'
// extension and the options dialog of command 7) and output folder (kept in
// the ripper's field of Conpath.dat).

#include "ripper/RipfrmMain.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/RipperLayout.h"
#include "common/skin/RipperSheet.h"
#include "platform/controls/ImageControl.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace L = RipperLayout;
namespace S = RipperSheet;

namespace {
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }
}

void RipfrmMain::buildOutput()
{
    txtOutputDirectory = new QLineEdit(this);
    txtOutputDirectory->setObjectName(QStringLiteral("txtOutputDirectory"));
    txtOutputDirectory->setGeometry(toRect(L::txtOutputDirectory));
    ImagePath = new ImageControl(this);
    ImagePath->setGeometry(toRect(L::ImagePath));
    ImagePath->setToolTip(QStringLiteral("Output Directory"));
    connect(ImagePath, &ImageControl::clicked, this, &RipfrmMain::ImagePath_Click);

    // The hidden options mirror the choice; the buttons show it.
    auto* group = new QButtonGroup(this);
    QRadioButton** options[] = {&optWAV, &optMP3, &optWMA, &optOGG};
    for (int i = 0; i < 4; ++i) {
        *options[i] = new QRadioButton(QString::fromLatin1(L::FormatWord[i]), this);
        (*options[i])->hide();
        group->addButton(*options[i]);
        ImageOpt[size_t(i)] = new ImageControl(this);
        ImageOpt[size_t(i)]->setGeometry(toRect(L::ImageOpt[i]));
        ImageOpt[size_t(i)]->setToolTip(QString::fromLatin1(L::FormatWord[i]));
        connect(ImageOpt[size_t(i)], &ImageControl::clicked, this, [this, i] { ImageOpt_Click(i); });
    }
    optMP3->setChecked(true);
}

void RipfrmMain::SetOutFormat(uint8_t code)
{
    OutFormat = code;
}

void RipfrmMain::ImageOpt_Click(int Index)
{
    for (ImageControl* button : ImageOpt)
        button->clearPicture();
    QRadioButton* options[] = {optWAV, optMP3, optWMA, optOGG};
    if (Index < 0 || Index > 3)
        return;
    SetOutFormat(uint8_t(Index + 1));
    options[Index]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        if (options[i]->isChecked())
            GetImageClip(S::FormatSelected[i].x, S::FormatSelected[i].y, ImageOpt[size_t(i)], -1, -1);
}

void RipfrmMain::ImagePath_Click()
{
    QString folder;
    BrowseFolder(folder, QStringLiteral("Get Output Directory"), this);
    if (!folder.isEmpty())
        txtOutputDirectory->setText(folder);
    SaveGetRipPath(QStringLiteral("SAVE"));
}

void RipfrmMain::SaveGetRipPath(const QString& mode)
{
    const bool get = mode == QLatin1String("GET");
    const ConPathFile file = ReadConPathFile();
    // Reading never creates the file; without one the box shows where a rip
    // goes, the music folder.
    if (get && !file.exists) {
        txtOutputDirectory->setText(UserMusicFolder());
        return;
    }
    // A damaged record is left as it is, and so is the folder box.
    if (file.damaged) {
        InsertItem(QStringLiteral("Conpath.dat is damaged; the output folder was not ")
                       + (get ? QStringLiteral("read.") : QStringLiteral("stored.")),
                   picError);
        return;
    }
    if (get) {
        // An empty field shows where a rip with an empty box goes: the
        // program folder is hidden from the user.
        txtOutputDirectory->setText(file.record.RipPath.isEmpty() ? UserMusicFolder() : file.record.RipPath);
        return;
    }
    const QString folder = txtOutputDirectory->text();
    if (!UpdateConPathFile([&folder](ConPathRecord& record) { record.RipPath = folder; }))
        InsertItem(QStringLiteral("The output folder could not be stored in Conpath.dat."), picError);
}
