#pragma once
// The help window: the program's own HTML pages with a contents list and a
// keyword index beside the page.
//
// Pages are the *.htm and *.html files of one folder (":/help" in the program,
// built in with Qt's resource system). The contents list shows each page's
// <title>, in the order of the folder's "toc.txt" (one file name a line) when
// there is one, else by file name; its first page is the contents page. The
// index lists the words of each page's <meta name="keywords" content="a, b">
// and the page titles.

#include <QMap>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& folder, QWidget* parent = nullptr);
    // Room for a page's headings on one line and a screenful of its text:
    // the size the window opens at where the screen has room for it.
    QSize sizeHint() const override { return {800, 600}; }

    // Opens "page.htm" or "page.htm#anchor"; a page that does not exist, or an
    // empty topic, shows the contents page. Returns whether the topic's page exists.
    bool showTopic(const QString& topic);

    // The page shown, e.g. "overview.htm#sites"; empty when there are no pages.
    QString currentTopic() const;
    // The contents list, as file names in their order.
    QStringList contentsPages() const { return pages_; }
    struct IndexEntry {
        QString word;
        QString page;
    };
    // Index words, sorted without regard to letter case, each with the page it opens.
    QList<IndexEntry> indexEntries() const { return index_; }

private:
    void loadPages();
    void openPage(const QString& page, const QString& anchor);
    void followLink(const QUrl& link);
    void findInIndex(const QString& text);

    QString folder_;
    QStringList pages_;
    QMap<QString, QString> titles_;
    QList<IndexEntry> index_;
    QString currentPage_;
    QString currentAnchor_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* indexFind_ = nullptr;
    QListWidget* indexList_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};
