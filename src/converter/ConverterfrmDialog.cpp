/*
 * Builds the converter window and runs its life. The constructor builds the face, folders, inputs,
 * outputs and panel, wires the skin, and then runs Form_Load. Form_Load makes the writer, reader
 * and MP3 settings, sets the panel values and start formats, fills the extension table, and reads
 * the saved folders and playlist rows. Form_Unload stops the batch before freeing the objects it
 * works on. While a batch runs, ImageQuit is disabled, and every close path reads that state to
 * refuse. The hover rows light one skin element at a time, and ReturnButton restores them all.
 */
#include "converter/ConverterfrmDialog.h"

#include "common/widgets/EventsPanel.h"
#include "common/records/HandOver.h"
#include "common/widgets/ReportBar.h"
#include "common/widgets/SkinColours.h"
#include "common/skin/ConverterLayout.h"
#include "common/skin/ConverterSheet.h"
#include "converter/ConversionJob.h"
#include "converter/FormatBox.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTime>

namespace L = ConverterLayout;
namespace S = ConverterSheet;

namespace {
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }
}

ConverterfrmDialog::ConverterfrmDialog(const PlaylistRows& rows, uint8_t handOver, QWidget* owner)
    : QDialog(owner), rows_(rows), Checkin(std::array<uint8_t, InputTypeCount>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
      outputs_(std::array<uint8_t, OutputCount>{1})
{
    setObjectName(QStringLiteral("ConverterfrmDialog"));
    setWindowTitle(QStringLiteral("Tunemill Format Converter"));
    setModal(true);
    ConvertFrom = handOver;
    buildFace();
    buildFolders();
    buildInputs();
    buildOutputs();
    buildPanel();
    connectSkin();
    // Runs last because it sets controls the build steps create, such as cmbG726Bits, udWMAProfile
    // and the format boxes.
    Form_Load();
}

ConverterfrmDialog::~ConverterfrmDialog()
{
    // Form_Unload may already have run. Its own flag makes this second call do nothing.
    Form_Unload();
}

void ConverterfrmDialog::buildFace()
{
    PictureClip1.load(QStringLiteral(":/skin/converter-sheet.png"));
    ImageCheck00[0] = QPixmap(QStringLiteral(":/skin/converter-check-on.png"));
    ImageCheck00[1] = QPixmap(QStringLiteral(":/skin/converter-check-off.png"));

    // Each image control sits on the window unless a parent is given, placed by the layout's
    // rectangle.
    auto image = [this](const SkinRect& place, QWidget* parent = nullptr) {
        auto* control = new ImageControl(parent ? parent : this);
        control->setGeometry(toRect(place));
        return control;
    };
    LabelTitle = image(L::LabelTitle);
    ImageQuit = image(L::ImageQuit);
    ImageQuit->setToolTip(QStringLiteral("Close"));
    Image1 = image(L::Image1);
    Image2 = image(L::Image2);
    // The stop button is hidden in the idle look. ActiveObj swaps it with Image1 while converting.
    Image2->hide();
    ImageOptions = image(L::ImageOptions);
    ImageOptions->setToolTip(QStringLiteral("Options"));
    for (int i = 0; i < 2; ++i) {
        ImageAllClear[i] = image(L::ImageAllClear[i]);
        ImageAllClear[i]->setToolTip(QString::fromLatin1(L::AllClearWord[i]));
        Label10[i] = new QLabel(this);
        Label10[i]->setGeometry(toRect(L::Label10[i]));
    }
    Label11 = new QLabel(this);
    Label11->setGeometry(toRect(L::Label11));
    Label11->hide();
    ProgressConvert = new ReportBar(this);
    ProgressConvert->setGeometry(toRect(L::ProgressConvert));
    ProgressBar1 = new ReportBar(this);
    ProgressBar1->setGeometry(toRect(L::ProgressBar1));
    // The two counter labels and the step label take their text colour from the skin.
    for (QLabel* label : {Label10[0], Label10[1], Label11}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, SkinRgbs::Text.as<QColor>());
        label->setPalette(palette);
    }

    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/converter-face.png")), L::FaceWidth, L::FaceHeight,
                       L::CornerWidth, L::CornerHeight);
    viewEvent = AttachEventsPanel(this, L::CornerWidth, L::CornerHeight);
    UseSkinControls(this);
    // Tracking delivers moves without a pressed button, so mouseMoveEvent can reset the hover
    // looks whenever the pointer crosses bare face.
    setMouseTracking(true);
}

void ConverterfrmDialog::Form_Load()
{
    // 1, 2: the objects; the window was centred and rounded as it was built.
    FileW = std::make_unique<AudioFile2>();
    FileR = std::make_unique<AudioFile2>();
    MP3Lame = std::make_unique<MP3LameSettings>();
    // 3, 4: the G.726 selection sets its bits from the list (4), so the 5
    // assigned here does not last.
    Frequency = 44100;
    Channels = 2;
    G726Bits = 5;
    G723Bits = 5;
    cmbG726Bits->setCurrentIndex(2);
    cmbG726Bits_Click();
    cmbG723Bits->setCurrentIndex(1);
    cmbG723Bits_Click();
    // 5, 6.
    flgConvert = 0;
    FileW->SetInitFlag(true);
    FileR->SetInitFlag(true);
    // 7: the start formats of the encoders the batch sets nothing on.
    FileW->SetFormatOggVorbis(44100, 2, 128, 0, 0, -1);
    txtOGGFormatString->setText(FileW->FormatString());
    FileW->SetFormatMP3(44100, 128, 2);
    txtMP3FormatString->setText(FileW->FormatString());
    FileW->SetFormatWMA(udWMAProfile->value());
    txtWMAFormatString->setText(FileW->FormatString());
    // 8, 9.
    RefreshFormatStrings();
    // An empty extension entry matches nothing, so the table is filled before the folders and
    // playlist rows are read below.
    FillConvInExt();
    // 10: the hand cursor was given as the controls were built.
    DispFile();
    // 11, 12.
    SaveGetConPath(QStringLiteral("GET"));
    AddFilefromPayList();
}

void ConverterfrmDialog::Form_Unload()
{
    // Both the destructor and other callers may reach this. The flag keeps the objects from being
    // stopped or freed twice.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The batch goes before the reader and writer it works on.
    stopBatchJob();
    FileW.reset();
    FileR.reset();
    MP3Lame.reset();
}

void ConverterfrmDialog::ActiveObj(bool idle)
{
    // ImageQuit's enabled state doubles as the batch flag that converting() reads.
    // ActiveObj(false) is therefore what blocks quitting and closing.
    Image1->setVisible(idle);
    Image2->setVisible(!idle);
    ImageQuit->setEnabled(idle);
    Label11->setVisible(!idle);
    for (QWidget* w : {static_cast<QWidget*>(txtInputFile), static_cast<QWidget*>(ImageinPath),
                       static_cast<QWidget*>(TextOutPath), static_cast<QWidget*>(ImageOutPath)})
        w->setEnabled(idle);
}

void ConverterfrmDialog::DispFile()
{
    Label10[1]->setText(CountersLine(CreatedFiles, ConvertedFiles, AllCheck));
}

void ConverterfrmDialog::AddEvent(const QString& text, int icon)
{
    viewEvent->addRow(icon, text);
}

bool ConverterfrmDialog::converting() const
{
    // There is no separate running flag; a disabled quit button means a batch is running or
    // unwinding.
    return !ImageQuit->isEnabled();
}

void ConverterfrmDialog::ImageQuit_Click()
{
    if (!converting())
        accept();
}

void ConverterfrmDialog::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar or the system is ignored while converting, so the batch never
    // loses its window.
    if (converting()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ConverterfrmDialog::reject()
{
    // Escape and other rejects are dropped while converting, as ImageQuit_Click and closeEvent do.
    if (!converting())
        QDialog::reject();
}

// ---- Skin ---------------------------------------------------------------

void ConverterfrmDialog::connectSkin()
{
    // One hover row covers all eleven input images, each with its own hover clip from the sheet.
    QVector<ImageControl*> in(ImageIn.begin(), ImageIn.end());
    QVector<SkinPoint> inClips;
    for (int i = 0; i < InputTypeCount; ++i)
        inClips.append(S::ImageInHover(i));
    hoverIn_ = std::make_unique<HoverFlag>(PictureClip1, in, inClips);
    QVector<ImageControl*> out(ImageOut.begin(), ImageOut.end());
    QVector<SkinPoint> outClips;
    for (int i = 0; i < OutputCount; ++i)
        outClips.append(S::ImageOutHover(i));
    hoverOut_ = std::make_unique<HoverFlag>(PictureClip1, out, outClips);
    // Builds a one-element hover row for a single button and lights element 0 on each move over
    // it. The lambda keeps a raw pointer, which stays valid because the returned flag is held in a
    // member for the window's life.
    auto single = [this](ImageControl* button, SkinPoint clip) {
        auto flag = std::make_unique<HoverFlag>(PictureClip1, QVector<ImageControl*>{button}, QVector<SkinPoint>{clip});
        connect(button, &ImageControl::mouseMove, this, [row = flag.get()] { row->enter(0); });
        return flag;
    };
    hoverConvert_ = single(Image1, S::Image1Hover);
    hoverStop_ = single(Image2, S::Image2Hover);
    hoverStop_->setRestLook(0, S::Image2Normal);
    hoverOptions_ = single(ImageOptions, S::ImageOptionsHover);
    hoverInPath_ = single(ImageinPath, S::PathHover);
    hoverOutPath_ = single(ImageOutPath, S::PathHover);

    // Draws the stop button's normal look onto it now, the same look its hover row restores on
    // reset.
    PictureClip1.cutImage(S::Image2Normal.x, S::Image2Normal.y, Image2);
    // Input and output images go through hoverElement, so lighting one clears any other lit
    // element first.
    for (int i = 0; i < InputTypeCount; ++i)
        connect(ImageIn[i], &ImageControl::mouseMove, this, [this, i] { hoverElement(*hoverIn_, i); });
    for (int i = 0; i < OutputCount; ++i)
        connect(ImageOut[i], &ImageControl::mouseMove, this, [this, i] { hoverElement(*hoverOut_, i); });

    connect(Image1, &ImageControl::clicked, this, &ConverterfrmDialog::Image1_Click);
    connect(Image2, &ImageControl::clicked, this, &ConverterfrmDialog::Image2_Click);
    connect(ImageQuit, &ImageControl::clicked, this, &ConverterfrmDialog::ImageQuit_Click);
    // Dragging the title: a press arms the drag, moves follow it, and a release ends it.
    connect(LabelTitle, &ImageControl::mouseDown, this, [this](Qt::MouseButton, QPointF pos) { Drag.arm(pos); });
    connect(LabelTitle, &ImageControl::mouseMove, this, &ConverterfrmDialog::LabelTitle_MouseMove);
    connect(LabelTitle, &ImageControl::mouseUp, this, [this] { Drag.end(); });

    for (QWidget* w : std::initializer_list<QWidget*>{Image1, ImageinPath, ImageOutPath, ImageOptions, ImageSetdown,
                                                      ImageQuit, LabelTitle, ImageAllClear[0], ImageAllClear[1],
                                                      ImageSet[0], ImageSet[1], ImageSet[2]})
        w->setCursor(Qt::PointingHandCursor);
    for (int i = 0; i < InputTypeCount; ++i) {
        ImageIn[i]->setCursor(Qt::PointingHandCursor);
        ImageCheckIn[i]->setCursor(Qt::PointingHandCursor);
    }
    for (int i = 0; i < OutputCount; ++i) {
        ImageOut[i]->setCursor(Qt::PointingHandCursor);
        ImageCheckOut[i]->setCursor(Qt::PointingHandCursor);
    }
}

void ConverterfrmDialog::hoverElement(HoverFlag& row, int index)
{
    // When heldByAnother is true for this index, every row is reset before this element is lit, so
    // at most one element looks lit.
    if (row.heldByAnother(index))
        ReturnButton();
    row.enter(index);
}

void ConverterfrmDialog::ReturnButton()
{
    for (HoverFlag* row : {hoverConvert_.get(), hoverStop_.get(), hoverOptions_.get(), hoverIn_.get(), hoverOut_.get(),
                           hoverInPath_.get(), hoverOutPath_.get()})
        row->reset();
}

void ConverterfrmDialog::LabelTitle_MouseMove(Qt::MouseButtons buttons, QPointF pos)
{
    // Nothing is repainted when follow reports no drag step. Otherwise the options panel repaints
    // if shown, else the whole window does.
    if (!Drag.follow(pos, buttons))
        return;
    if (PictureSet->isVisible())
        PictureSet->update();
    else
        update();
}

void ConverterfrmDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Moving over the window's own area clears every hover look, then the folder row gets the
    // pointer's height.
    ReturnButton();
    folderRowMove(int(event->position().y()));
    QDialog::mouseMoveEvent(event);
}
