#pragma once
// The music web-site library window: the sites of WebSiteLib/Mp3sitesn.lib
// with index, name, the start of the introduction and record number, sorted
// by index. A click shows a site's whole introduction, a double click opens
// it in the browser, an edited index is written back to the library, and the
// hidden "Create Site Lib" button converts the text source into the library.
//
// The window only calls SiteLibrary; it keeps nothing open while it waits.

#include "common/widgets/SkinnedWindow.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>

class ImageControl;
class PlaylistRows;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ReportListView;

class frmMp3site : public QDialog {
    Q_OBJECT
public:
    // The rows and the hand-over code are not used by this window.
    frmMp3site(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);
    ~frmMp3site() override;

    // Builds the columns and fills the list.
    void SetupSites();
    // Fills the list and SiteUrls from the library.
    void GetSaveWebSite();
    // Converts the text source into the library; the list is not refilled.
    void Command1_Click();

    void ListViewSite_ItemClick(int position);
    void ListViewSite_DblClick();
    void ListViewSite_AfterLabelEdit(int position, const QString& oldText, const QString& newText);
    void ImageHelp_Click();

    // The address of each record of the last fill, in record order.
    QStringList SiteUrls;

    QLabel* LabelTitle;
    ImageControl* ImageHelp;
    ImageControl* ImageQuit;
    QLabel* LabelIndex;
    QLabel* LabelName;
    QLabel* LabelIntro;
    ReportListView* ListViewSite;
    QPlainTextEdit* Text1;
    QPushButton* Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    int selectedRow() const;
    // The record number in a row's RN column (0 when it is no number).
    int32_t rowRecord(int position) const;
    // Whether the selected row shows its highlight: not before the user
    // picks a row, since the box shows no introduction before that.
    void showSelection(bool shown);

    WindowDrag drag_;
};
