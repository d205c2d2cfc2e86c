#include "burner/CDfrmWrite.h"

#include "burner/CDWriterMain.h"
#include "burner/DriveDialogTexts.h"
#include "common/widgets/CoveringPanel.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/ReportBar.h"

#include "common/widgets/WindowHelpers.h"
#include "common/widgets/SkinColours.h"
#include "common/skin/BurnerDialogsLayout.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include <array>
#include <memory>

namespace L = WriteDialogLayout;

namespace {


// The light ink of texts on the dialog's dark face.
void UseFaceInk(QWidget* widget, bool bright = false)
{
    UseInk(widget, (bright ? BurnerDialogsLayout::InkBright : BurnerDialogsLayout::Ink).as<QColor>(),
           BurnerDialogsLayout::InkDisabled.as<QColor>());
}

QProgressBar* MakeBar(QWidget* parent, const SkinRect& place)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    Place(bar, place);
    return bar;
}

ReportBar* MakeReportBar(QWidget* parent, const SkinRect& place)
{
    auto* bar = new ReportBar(parent);
    Place(bar, place);
    return bar;
}

QLabel* MakeText(const QString& text, QWidget* parent, bool bright = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UseFaceInk(label, bright);
    return label;
}

}

CDfrmWrite::CDfrmWrite(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    build();
}

// The groups are made in this order, which is also the widgets' order of focus.
void CDfrmWrite::build()
{
    setObjectName(QStringLiteral("CDfrmWrite"));
    setModal(true);
    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/burn-write-face.png")), L::Width, L::Height, L::Corner,
                       L::Corner);
    buildTitleBar();
    buildWriteChoices();
    buildReadOuts();
    buildButtons();
    buildAdvancedPanel();
    UseSkinControls(this);
    for (QWidget* w : {static_cast<QWidget*>(LabelQuit), static_cast<QWidget*>(LabelQ)})
        w->setCursor(Qt::PointingHandCursor);
}

void CDfrmWrite::buildTitleBar()
{
    LabelTitle = MakeText(QStringLiteral("  Write Audio CD"), this, true);
    Place(LabelTitle, L::LabelTitle);
    LabelTitle->installEventFilter(this);
    // A transparent area over the close mark of the face.
    LabelQuit = MakeText(QString(), this);
    LabelQuit->setToolTip(QStringLiteral("Close"));
    Place(LabelQuit, L::LabelQuit);
    LabelQuit->installEventFilter(this);
}

void CDfrmWrite::buildWriteChoices()
{
    speedCombo = new QComboBox(this);
    speedCombo->setToolTip(QStringLiteral("Burn Speed"));
    Place(speedCombo, L::speedCombo);
    connect(speedCombo, &QComboBox::currentIndexChanged, this, &CDfrmWrite::speedChosen);
    OptimalSpeedCheck = new QCheckBox(QStringLiteral("Optimal Speed"), this);
    OptimalSpeedCheck->setChecked(true);
    Place(OptimalSpeedCheck, L::OptimalSpeedCheck);
    connect(OptimalSpeedCheck, &QCheckBox::clicked, this, &CDfrmWrite::LoadSpeedCombo2);
    // The probe runs without a turn of the event loop: this bar paints at once.
    ProgressBar3 = MakeBar(this, L::ProgressBar3);
    TestWriteCheck = new QCheckBox(QStringLiteral("Perform the Test Write"), this);
    Place(TestWriteCheck, L::TestWriteCheck);
    FinilizeCDCheck = new QCheckBox(QStringLiteral("Finalize the Disc"), this);
    Place(FinilizeCDCheck, L::FinilizeCDCheck);
    connect(FinilizeCDCheck, &QCheckBox::clicked, this, &CDfrmWrite::FinilizeCDCheck_Click);
    for (QCheckBox* box : {OptimalSpeedCheck, TestWriteCheck, FinilizeCDCheck})
        UseFaceInk(box);
}

// The stage, the counters and the two bars of the write's progress.
void CDfrmWrite::buildReadOuts()
{
    const QString captions[4] = {QStringLiteral("Status:"), QStringLiteral("Buffer:"),
                                 QStringLiteral("Estimated blocks:"), QStringLiteral("Written blocks:")};
    // The stage changes seldom; the counters change with every report.
    ReadOut** counters[3] = {&driveBufferLbl, &driveEstBlocksLbl, &driveWriteBlocksLbl};
    for (int i = 0; i < 4; ++i) {
        const int top = L::ReadOutTop + i * L::ReadOutRow;
        MakeText(captions[i], this)->setGeometry(L::CaptionX, top, L::ValueX - L::CaptionX, L::ReadOutHeight);
        QWidget* value = nullptr;
        if (i == 0) {
            value = driveStatusLbl = MakeText(StageText(WriteStageText::Idle), this, true);
        } else {
            value = *counters[i - 1] = new ReadOut(QStringLiteral("0"), this);
            UseFaceInk(value, true);
        }
        value->setGeometry(L::ValueX, top, L::ReadOutWidth, L::ReadOutHeight);
    }
    ProgressBar2 = MakeReportBar(this, L::ProgressBar2);
    ProgressBar1 = MakeReportBar(this, L::ProgressBar1);
    LabelCap = MakeText(QString(), this);
    Place(LabelCap, L::LabelCap);
}

void CDfrmWrite::buildButtons()
{
    ImageWrite = MakePictureButton(QStringLiteral("Write"), this);
    Place(ImageWrite, L::ImageWrite);
    connect(ImageWrite, &QPushButton::clicked, this, &CDfrmWrite::ImageWrite_Click);
    ImageAdvanced = MakePictureButton(QStringLiteral("Advanced"), this);
    Place(ImageAdvanced, L::ImageAdvanced);
    ImageCancel = MakePictureButton(QStringLiteral("Cancel"), this);
    Place(ImageCancel, L::ImageCancel);
    connect(ImageCancel, &QPushButton::clicked, this, &CDfrmWrite::ImageCancel_Click);
}

// "Advanced Drive Options": the write method, hidden until Advanced opens it.
void CDfrmWrite::buildAdvancedPanel()
{
    PictureAdopt = new QWidget(this);
    PictureAdopt->setAutoFillBackground(true);
    {
        QPalette palette = PictureAdopt->palette();
        palette.setBrush(QPalette::Window, QPixmap(QStringLiteral(":/skin/burn-write-panel.png")));
        PictureAdopt->setPalette(palette);
    }
    PictureAdopt->setGeometry(L::PanelPlace.x, L::PanelPlace.y, L::PanelWidth, L::PanelHeight);
    QLabel* panelTitle = MakeText(QStringLiteral("Advanced Drive Options"), PictureAdopt, true);
    Place(panelTitle, L::PanelTitle);
    Place(MakeText(QStringLiteral("Drive writing method: "), PictureAdopt), L::PanelMethodLabel);
    optWriteMethodAuto = new QRadioButton(QStringLiteral("AUTO (Recommended)"), PictureAdopt);
    optWriteMethodAuto->setChecked(true);
    Place(optWriteMethodAuto, L::optWriteMethodAuto);
    optWriteMethodManual = new QRadioButton(QStringLiteral("Manual:"), PictureAdopt);
    Place(optWriteMethodManual, L::optWriteMethodManual);
    for (QRadioButton* option : {optWriteMethodAuto, optWriteMethodManual})
        UseFaceInk(option);
    connect(optWriteMethodAuto, &QRadioButton::clicked, this, &CDfrmWrite::optWriteMethodAuto_Click);
    connect(optWriteMethodManual, &QRadioButton::clicked, this, &CDfrmWrite::optWriteMethodManual_Click);
    cmbManualWriteMethod = new QComboBox(PictureAdopt);
    cmbManualWriteMethod->setToolTip(ManualWriteMethodTip());
    Place(cmbManualWriteMethod, L::cmbManualWriteMethod);
    connect(cmbManualWriteMethod, &QComboBox::activated, this, &CDfrmWrite::cmbManualWriteMethod_Click);
    QLabel* advice = MakeText(
        QStringLiteral("(It is strongly recommended that you change these settings only if you have an old model of "
                       "CD drive or in case it is not fully MMC-compliant and writing process does not complete "
                       "successfully using default autodetect setting.)"),
        PictureAdopt);
    advice->setWordWrap(true);
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(advice, L::PanelAdvice);
    LabelQ = MakeText(QStringLiteral("-> Quit"), PictureAdopt, true);
    LabelQ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(LabelQ, L::LabelQ);
    LabelQ->installEventFilter(this);
    PictureAdopt->hide();
    CoverHalfCoveredSiblingsWhileShown(PictureAdopt);
    connect(ImageAdvanced, &QPushButton::clicked, this, [this] {
        PictureAdopt->move(L::PanelPlace.x, L::PanelPlace.y);
        PictureAdopt->show();
        PictureAdopt->raise();
    });
}

AudioCDWriter2& CDfrmWrite::writer() const
{
    return *burner_.AudioCDWriter1;
}

void CDfrmWrite::writeFailed()
{
    // A failure ends the write with the error alone, no report after it: the
    // dialog returns to idle here (after the burner's box and flag).
    if (!Writing || writer().Busy())
        return;
    setStage(WriteStageText::Idle);
    ResetWriteState();
}

void CDfrmWrite::Load()
{
    connect(&writer(), &AudioCDWriter2::ErrorEx, this, &CDfrmWrite::writeFailed, Qt::UniqueConnection);
    Writing = false;
    chooseAuto();
    cmbManualWriteMethod->setEnabled(false);
    {
        const QSignalBlocker quiet(cmbManualWriteMethod);
        cmbManualWriteMethod->clear();
        cmbManualWriteMethod->addItems(ManualWriteMethodTexts());
        cmbManualWriteMethod->setCurrentIndex(0);
    }
    writer().SetWriteMethod(0);
    move(WriteDialogPlace(burner_.geometry(), size()));
}

void CDfrmWrite::done(int result)
{
    if (Writing) {
        // The write goes on without the dialog: the burner drops its reports,
        // so its status is read again once the write has ended.
        Writing = false;
        AudioCDWriter2* w = &writer();
        CDWriterMain* burner = &burner_;
        auto ends = std::make_shared<std::array<QMetaObject::Connection, 2>>();
        auto ended = [w, burner, ends] {
            QObject::disconnect((*ends)[0]);
            QObject::disconnect((*ends)[1]);
            burner->RefreshDiskInfo();
        };
        (*ends)[0] = connect(w, &AudioCDWriter2::OperationProgress, burner, [w, ended](int16_t percent) {
            if (percent == 100 && w->Operation() == CdWriteOperation::Finalizing)
                ended();
        });
        (*ends)[1] = connect(w, &AudioCDWriter2::ErrorEx, burner, ended);
    }
    QDialog::done(result);
}

bool CDfrmWrite::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        Activation();
    return QDialog::event(event);
}

void CDfrmWrite::Activation()
{
    if (writer().WriteMode() != 0) {
        cmbManualWriteMethod->setEnabled(false);
        chooseAuto();
    }
    FinilizeCDCheck->setChecked(writer().Finalize());
    const int method = writer().WriteMethod();
    if (method == 0) {
        optWriteMethodAuto->setChecked(true);
        cmbManualWriteMethod->setEnabled(false);
    } else {
        optWriteMethodManual->setChecked(true);
        const QSignalBlocker quiet(cmbManualWriteMethod);
        cmbManualWriteMethod->setCurrentIndex(method - 1);
        cmbManualWriteMethod->setEnabled(true);
    }
}

bool CDfrmWrite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabelTitle)
        drag_.handle(event);
    else if (event->type() == QEvent::MouseButtonRelease && watched == LabelQuit)
        close();
    else if (event->type() == QEvent::MouseButtonRelease && watched == LabelQ)
        PictureAdopt->hide();
    return QDialog::eventFilter(watched, event);
}

// ---- Speeds ------------------------------------------------------------------

void CDfrmWrite::LoadSpeedCombo1()
{
    loadSpeeds(false);
}

void CDfrmWrite::LoadSpeedCombo2()
{
    loadSpeeds(true);
    ProgressBar3->setValue(1);
}

void CDfrmWrite::loadSpeeds(bool showProbe)
{
    std::vector<int> speeds;
    if (OptimalSpeedCheck->isChecked()) {
        AudioCDWriter2& w = writer();
        speeds = OptimalSpeedList(
            [&w](int s) {
                w.SetWriteSpeed(int16_t(s));
                return int(w.WriteSpeed());
            },
            [this, showProbe](int s) {
                if (showProbe)
                    ProgressBar3->setValue(ProbeBarValue(s));
            });
    } else {
        speeds = StepSpeedList(writer().MaxWriteSpeed());
    }
    {
        const QSignalBlocker quiet(speedCombo);
        speedCombo->clear();
        for (int s : speeds)
            speedCombo->addItem(QString::number(s), s);
        speedCombo->setCurrentIndex(-1);
    }
    if (!speeds.empty())
        speedCombo->setCurrentIndex(0);  // chosen as by the user
}

void CDfrmWrite::speedChosen(int index)
{
    if (index < 0)
        return;
    BurnSpeed = int16_t(speedCombo->itemData(index).toInt());
    writer().SetWriteSpeed(BurnSpeed);
}

// ---- Settings ----------------------------------------------------------------

void CDfrmWrite::FinilizeCDCheck_Click()
{
    writer().SetFinalize(FinilizeCDCheck->isChecked());
    FinilizeCDCheck->setChecked(writer().Finalize());
}

void CDfrmWrite::chooseAuto()
{
    optWriteMethodAuto->setChecked(true);
    optWriteMethodAuto_Click();
}

void CDfrmWrite::optWriteMethodAuto_Click()
{
    cmbManualWriteMethod->setEnabled(false);
    writer().SetWriteMethod(0);
}

void CDfrmWrite::optWriteMethodManual_Click()
{
    if (writer().WriteMode() != 0) {
        MsgBox(QStringLiteral("Manual drive burning methods available only for Track-At-Once cd writing method!"),
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        chooseAuto();
        return;
    }
    cmbManualWriteMethod->setEnabled(true);
    writer().SetWriteMethod(cmbManualWriteMethod->currentIndex() + 1);
}

void CDfrmWrite::cmbManualWriteMethod_Click(int index)
{
    writer().SetWriteMethod(index + 1);
}

// ---- Write -------------------------------------------------------------------

void CDfrmWrite::setStage(WriteStageText stage)
{
    driveStatusLbl->setText(StageText(stage));
}

void CDfrmWrite::ImageWrite_Click()
{
    if (!ImageWrite->isEnabled())
        return;
    AudioCDWriter2& w = writer();
    burner_.RefreshCDSpaceInfo();
    if (w.DiscStatus() != 0 && w.DiscStatus() != 1) {
        MsgBox(QStringLiteral("Disc is not writable by this control! Please insert the CD-R or CD-RW disc."),
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    LockWriteControls();
    setStage(WriteStageText::Prepare);
    ImageWrite->setEnabled(false);
    // StartWrite returns at once and its first report queues behind this
    // paint, so the locked dialog shows before any stage without making the
    // write wait for a synchronous paint.
    update();
    w.SetTestWrite(TestWriteCheck->isChecked());
    w.SetFinalize(FinilizeCDCheck->isChecked());
    burner_.error = false;
    const int speed = speedCombo->currentIndex() >= 0 ? speedCombo->currentData().toInt() : FallbackWriteSpeed;
    if (const QString caption = BurningCaption(w.WriteMethod(), w.WriteMode()); !caption.isEmpty())
        LabelCap->setText(caption);
    w.SetWriteSpeed(int16_t(speed));
    ImageCancel->setEnabled(false);
    burner_.OperationProgress = false;
    w.StartWrite();
    if (!burner_.error) {
        Writing = true;
        return;
    }
    setStage(WriteStageText::Idle);
    ResetWriteState();
}

void CDfrmWrite::OperationProgress(int16_t percent)
{
    if (burner_.error || !Writing) {
        setStage(WriteStageText::Idle);
        ResetWriteState();
        return;
    }
    AudioCDWriter2& w = writer();
    const CdWriteOperation operation = w.Operation();
    if (operation == CdWriteOperation::Writing) {
        const CdWriteStage stage = w.Stage();
        if (stage == CdWriteStage::Analyzing) {
            driveStatusLbl->setText(WritingStageText(stage));
            ProgressBar2->setValue(percent);
            return;
        }
        if (const QString text = WritingStageText(stage); !text.isEmpty())
            driveStatusLbl->setText(text);
        if (stage == CdWriteStage::WritingTrack && percent > 1 && !ImageCancel->isEnabled())
            ImageCancel->setEnabled(true);
        ProgressBar1->setValue(OverallBarWhileWriting(percent));
        ProgressBar2->setValue(percent);
        driveEstBlocksLbl->setText(QString::number(w.EstimatedBlocks()));
        driveWriteBlocksLbl->setText(QString::number(w.WrittenBlocks()));
        driveBufferLbl->setText(QString::number(w.BufferFill()));
    } else if (operation == CdWriteOperation::Finalizing) {
        setStage(WriteStageText::Finalizing);
        ImageCancel->setEnabled(false);
        ProgressBar1->setValue(OverallBarWhileFinalizing(percent));
        ProgressBar2->setValue(percent);
        driveWriteBlocksLbl->setText(QString::number(w.WrittenBlocks()));
        if (percent == 100) {
            ProgressBar1->setValue(100);
            ProgressBar2->setValue(100);
            setStage(WriteStageText::Idle);
            MsgBox(QStringLiteral("Burned CD Successfully!"), MsgButtons::Ok, MsgIcon::None, QString(), this);
            ResetWriteState();
        }
    }
}

void CDfrmWrite::ImageCancel_Click()
{
    if (!ImageCancel->isEnabled())
        return;
    if (!Writing) {
        close();
        return;
    }
    ImageCancel->setEnabled(false);
    setStage(WriteStageText::Canceling);
    repaint();
    Writing = false;  // the abort's own error needs no second reset
    writer().AbortWrite();
    setStage(WriteStageText::Idle);
    ResetWriteState();
}

void CDfrmWrite::ResetWriteState()
{
    LabelCap->setText(IdleCaption());
    for (ReadOut* counter : {driveBufferLbl, driveEstBlocksLbl, driveWriteBlocksLbl})
        counter->setText(QStringLiteral("0"));
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    burner_.RefreshDiskInfo();
    Writing = false;
    ImageWrite->setEnabled(true);
    ImageCancel->setEnabled(true);
    burner_.error = false;
    UnlockWriteControls();
}

void CDfrmWrite::LockWriteControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{speedCombo, OptimalSpeedCheck, ImageWrite, TestWriteCheck,
                                                      FinilizeCDCheck, ImageAdvanced, optWriteMethodAuto,
                                                      optWriteMethodManual, cmbManualWriteMethod})
        w->setEnabled(false);
}

void CDfrmWrite::UnlockWriteControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{speedCombo, OptimalSpeedCheck, ImageWrite, TestWriteCheck,
                                                      FinilizeCDCheck, ImageAdvanced, optWriteMethodAuto,
                                                      optWriteMethodManual})
        w->setEnabled(true);
    cmbManualWriteMethod->setEnabled(optWriteMethodManual->isChecked());
}

bool CDWriterMain::RefuseCloseWhileWriting()
{
    if (!AudioCDWriter1 || !AudioCDWriter1->Busy()
        || AudioCDWriter1->Operation() == CdWriteOperation::Erasing)
        return false;
    MsgBox(QStringLiteral("A disc is being written. Close the burner when the write has ended."), MsgButtons::Ok,
           MsgIcon::Exclamation, QString(), this);
    return true;
}

void CDWriterMain::WriteDisc()
{
    if (!DiscWritable) {
        MsgBox(QStringLiteral("Disc is not writable by this control! Please insert the CD-R or CD-RW disc."),
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    RefreshTrackList();
    CDfrmWrite dialog(*this);
    dialog.Load();
    dialog.LoadSpeedCombo1();
    WriteDialog = &dialog;
    dialog.exec();
    WriteDialog = nullptr;
}
