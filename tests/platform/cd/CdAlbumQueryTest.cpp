// The album look-up: FreeDB over CDDBP and HTTP, the local album file, the
// rules of its status events, and servers that stall, reset and flood.

#include "CdTestRig.h"

#include "platform/cd/query/CddbQuery.h"
#include "platform/cd/query/FreeDBInfo.h"
#include "support/LoopbackCddbServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHostInfo>
#include <QUrl>

#include <csignal>
#include <future>

namespace {

const TestCdImage kDisc{{{1000}, {2000}, {1500}}, {}};

// The statuses of one look-up, up to its final one (or the time limit).
std::vector<int> Query(AudioCDGrabber2& grabber, const FreeDBInfo& info, int source, int waitMs = 8000)
{
    std::vector<int> statuses;
    QObject context;
    QObject::connect(&grabber, &AudioCDGrabber2::FreeDBQueryStatus, &context,
                     [&](int32_t s) { statuses.push_back(s); });
    EXPECT_EQ(grabber.QueryAlbumInfo(info, source), 0);
    EXPECT_TRUE(statuses.empty());  // never from inside the call
    const bool ended = QTest::qWaitFor([&] { return !statuses.empty() && statuses.back() != 1 && statuses.back() != 2; }, waitMs);
    EXPECT_TRUE(ended);
    QTest::qWait(100);
    return statuses;
}

std::unique_ptr<AudioCDGrabber2> DiscGrabber()
{
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", kDisc));
    grabber->SetLocalAlbumFile(TestFolder() + "/cdgrabber.ini");
    return grabber;
}

}

TEST(CdAlbumQueryTest, CddbpServerModesGiveTheirStatuses)
{
    LoopbackCddbServer server;
    server.album.titles = {"One", "Two", "Three"};
    struct Case { LoopbackCddbServer::Mode mode; bool refused; std::vector<int> statuses; };
    const Case cases[] = {
        {LoopbackCddbServer::Mode::Found, false, {1, 2, 3}},
        {LoopbackCddbServer::Mode::NoEntry, false, {1, 2, -2}},
        {LoopbackCddbServer::Mode::Found, true, {1, -1}},
        {LoopbackCddbServer::Mode::Silent, false, {1, -1}},
    };
    for (const Case& c : cases) {
        server.mode = c.mode;
        qputenv("TUNEMILL_FREEDB_URL", (c.refused ? LoopbackCddbServer::refusedUrl() : server.url()).toUtf8());
        auto grabber = DiscGrabber();
        FreeDBInfo info("V5.3");
        info.SetTimeout(1000);
        EXPECT_EQ(Query(*grabber, info, 1), c.statuses) << int(c.mode) << c.refused << grabber->ErrorText().toStdString();
        if (c.statuses.back() == 3) {
            EXPECT_EQ(grabber->Artist(), "The Counters");
            EXPECT_EQ(grabber->Album(), "Sectors");
            EXPECT_EQ(grabber->Genre(), "Rock");
            EXPECT_EQ(grabber->Year(), 1999);
            grabber->SetCurrentTrack(2);
            EXPECT_EQ(grabber->TrackTitle(), "Three");
        } else {
            EXPECT_EQ(grabber->Artist(), "");
            EXPECT_EQ(grabber->TrackTitle(), "");
        }
    }
}

TEST(CdAlbumQueryTest, HelloNamesOnlyTheNeutralIdentity)
{
    LoopbackCddbServer server;
    server.album.titles = {"One", "Two", "Three"};
    const QString http = server.httpUrl();
    const QString login = qEnvironmentVariable("USER");
    const QString host = QHostInfo::localHostName();
    for (const QString& url : {server.url(), http}) {
        qputenv("TUNEMILL_FREEDB_URL", url.toUtf8());
        auto grabber = DiscGrabber();
        FreeDBInfo info("V5.3");
        EXPECT_EQ(info.ServerURL(), "127.0.0.1");
        EXPECT_EQ(Query(*grabber, info, 0), (std::vector<int>{1, 2, 3})) << url.toStdString();
    }
    const QString commands = server.commands().join('\n');
    EXPECT_TRUE(commands.contains("cddb hello tunemill localhost Tunemill V5.3")) << commands.toStdString();
    EXPECT_TRUE(commands.contains("hello=tunemill localhost Tunemill V5.3")) << commands.toStdString();
    if (!login.isEmpty() && login != "tunemill" && login != "localhost") {
        EXPECT_FALSE(commands.contains(login)) << commands.toStdString();
    }
    if (!host.isEmpty() && host != "localhost") {
        EXPECT_FALSE(commands.contains(host)) << commands.toStdString();
    }
}

TEST(CdAlbumQueryTest, ServerEntriesAndIndexesWithoutAnAddress)
{
    qunsetenv("TUNEMILL_FREEDB_URL");
    FreeDBInfo info;
    EXPECT_EQ(info.ServerURL(), "gnudb.gnudb.org");
    EXPECT_EQ(info.Port(), 8880);
    EXPECT_EQ(info.UserName(), "tunemill");
    for (int16_t i = 1; i <= 10; ++i) {
        info.SetServerIndex(i);
        EXPECT_EQ(info.ServerURL(), "");
    }
    auto grabber = DiscGrabber();
    for (int16_t index : {int16_t(-1), int16_t(11), int16_t(3)}) {
        info.SetServerIndex(index);
        EXPECT_EQ(Query(*grabber, info, 1), (std::vector<int>{1, -1})) << index;
    }
}

TEST(CdAlbumQueryTest, LocalFileIsAskedFirstAndSavedBySection)
{
    LoopbackCddbServer server;
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    auto grabber = DiscGrabber();
    FreeDBInfo info("V5.3");
    EXPECT_EQ(Query(*grabber, info, 2), (std::vector<int>{1, 2, -2}));  // no file yet

    grabber->SetArtist("Mine");
    grabber->SetAlbum("Own Album");
    grabber->SetGenre("Jazz");
    grabber->SetYearText("2001 remaster");
    EXPECT_EQ(grabber->Year(), 2001);
    ASSERT_EQ(grabber->SaveAlbumInfo(), 0) << grabber->ErrorText().toStdString();

    auto again = DiscGrabber();
    for (int source : {2, 0}) {
        EXPECT_EQ(Query(*again, info, source), (std::vector<int>{1, 2, 3})) << source;
        EXPECT_EQ(again->Artist(), "Mine");
        EXPECT_EQ(again->Album(), "Own Album");
        EXPECT_EQ(again->Genre(), "Jazz");
        EXPECT_EQ(again->Year(), 2001);
    }
    EXPECT_TRUE(server.commands().isEmpty());  // the local file answered
    EXPECT_EQ(Query(*again, info, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(again->Artist(), "The Counters");
    EXPECT_FALSE(server.commands().isEmpty());
}

TEST(CdAlbumQueryTest, CorruptLocalFileIsReportedAndLeftAlone)
{
    const QString ini = TestFolder() + "/cdgrabber.ini";
    const QByteArray corrupt("[a0\x01\xff\xfe garbage\nno equals here\n");
    WriteWholeFile(ini, corrupt);
    auto grabber = DiscGrabber();
    FreeDBInfo info("V5.3");
    EXPECT_EQ(Query(*grabber, info, 2), (std::vector<int>{1, 2, -1}));
    grabber->SetArtist("x");
    EXPECT_LT(grabber->SaveAlbumInfo(), 0);
    EXPECT_FALSE(grabber->ErrorText().isEmpty());
    EXPECT_EQ(ReadWholeFile(ini), corrupt);
}

TEST(CdAlbumQueryTest, DiscSwappedMidQuerySupersedesIt)
{
    LoopbackCddbServer server;
    server.mode = LoopbackCddbServer::Mode::Silent;
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    auto grabber = DiscGrabber();
    QSignalSpy statuses(grabber.get(), &AudioCDGrabber2::FreeDBQueryStatus);
    FreeDBInfo info("V5.3");
    info.SetTimeout(1000);
    ASSERT_EQ(grabber->QueryAlbumInfo(info, 1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.count() == 1 && server.openConnections() == 1; }, 2000));

    // The same disc read again while the server stalls: the read does not
    // wait for the look-up, which goes on.
    ASSERT_EQ(grabber->ReadDiscInfo(), 0);
    EXPECT_EQ(grabber->TrackCount(), 3);
    QTest::qWait(100);
    EXPECT_EQ(statuses.count(), 1);
    EXPECT_EQ(server.openConnections(), 1);

    // Another disc: the look-up's exchange ends and it reports nothing more.
    WriteCdImage(TestFolder(), "disc", {{{500}}, {}});
    ASSERT_EQ(grabber->ReadDiscInfo(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 0; }, 500));
    QTest::qWait(1000 + 1500);  // past the time-out and its grace
    EXPECT_EQ(statuses.count(), 1);

    // A new query supersedes the one before in the same way.
    server.mode = LoopbackCddbServer::Mode::Found;
    ASSERT_EQ(grabber->QueryAlbumInfo(info, 1), 0);
    ASSERT_EQ(grabber->QueryAlbumInfo(info, 1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.count() >= 4; }, 5000));
    QTest::qWait(200);
    QList<int> seen;
    for (const QList<QVariant>& args : statuses)
        seen << args.at(0).toInt();
    EXPECT_EQ(seen, (QList<int>{1, 1, 2, 3}));

    // Releasing the grabber ends a running look-up and its thread, well
    // before the time-out.
    server.mode = LoopbackCddbServer::Mode::Silent;
    info.SetTimeout(8000);
    ASSERT_EQ(grabber->QueryAlbumInfo(info, 1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 1; }, 2000));
    grabber.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 0; }, 1000));
}

TEST(CdAlbumQueryTest, MalformedAndOversizedRepliesEndCleanly)
{
    LoopbackCddbServer server;
    server.mode = LoopbackCddbServer::Mode::Raw;
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    const QByteArray huge(64 << 10, 'x');  // libcddb reads it byte by byte
    const QByteArray head = "# Track frame offsets:\r\n#\t150\r\n#\t1150\r\n#\t3150\r\n# Disc length: 62 seconds\r\n";
    const QByteArray replies[] = {
        "garbage without the offsets\r\n\x01\x02\r\n",
        head + "# Revision: 1\r\nDTITLE=" + huge + " / " + huge + "\r\nTTITLE0=" + huge + "\r\n",
        head + "TTITLE7=a track the disc does not have\r\n",
    };
    for (const QByteArray& reply : replies) {
        server.rawEntry = reply;
        auto grabber = DiscGrabber();
        FreeDBInfo info("V5.3");
        info.SetTimeout(1000);
        const std::vector<int> statuses = Query(*grabber, info, 1, 6000);
        ASSERT_FALSE(statuses.empty());
        EXPECT_TRUE(statuses.back() == 3 || statuses.back() == -1 || statuses.back() == -2) << statuses.back();
        EXPECT_LE(grabber->Artist().size(), 1024);
        EXPECT_LE(grabber->Album().size(), 1024);
        EXPECT_LE(grabber->TrackTitle().size(), 1024);
    }
}

TEST(CdAlbumQueryTest, EscapesOfTheEntryAreDecodedOnce)
{
    LoopbackCddbServer server;
    server.mode = LoopbackCddbServer::Mode::Raw;
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    server.rawEntry = "# Track frame offsets:\r\n#\t150\r\n#\t1150\r\n#\t3150\r\n# Disc length: 62 seconds\r\n"
                      "# Revision: 1\r\n"
                      "DTITLE=Tab\\tArtist / Two\\nLines\r\n"
                      "DGENRE=Back\\\\slash\r\n"
                      "TTITLE0=line\\nbreak\r\n"
                      "TTITLE1=not \\\\n a break, \\x as it is\r\n"
                      "TTITLE2=ends in \\\r\n";
    auto grabber = DiscGrabber();
    FreeDBInfo info("V5.3");
    info.SetTimeout(5000);
    ASSERT_EQ(Query(*grabber, info, 1), (std::vector<int>{1, 2, 3})) << grabber->ErrorText().toStdString();
    EXPECT_EQ(grabber->Artist(), "Tab\tArtist");
    EXPECT_EQ(grabber->Album(), "Two\nLines");
    EXPECT_EQ(grabber->Genre(), "Back\\slash");
    const QStringList titles{"line\nbreak", "not \\n a break, \\x as it is", "ends in \\"};
    for (int16_t t = 0; t < 3; ++t) {
        grabber->SetCurrentTrack(t);
        EXPECT_EQ(grabber->TrackTitle(), titles[t]) << t;
    }
}

TEST(CdAlbumQueryTest, AReplyListingMoreTracksThanTheDiscHasGivesTitlesForTheDiscsOwnTracks)
{
    LoopbackCddbServer server;
    server.mode = LoopbackCddbServer::Mode::Raw;
    server.rawEntry = "# Track frame offsets:\r\n#\t150\r\n#\t1150\r\n#\t3150\r\n#\t4000\r\n"
                      "# Disc length: 62 seconds\r\n# Revision: 1\r\nDTITLE=A / B\r\n"
                      "TTITLE0=One\r\nTTITLE1=Two\r\nTTITLE2=Three\r\nTTITLE3=Four\r\n";
    CdDisc disc;
    disc.sessions = {{{CdTrack{1, 0, 1000}, CdTrack{2, 1000, 2000}, CdTrack{3, 3000, 1500}}}};
    disc.leadOut = 4500;
    CddbRequest request;
    request.host = QStringLiteral("127.0.0.1");
    request.port = QUrl(server.url()).port();
    request.application = QStringLiteral("tests");
    request.version = QStringLiteral("1.0");
    request.timeoutMs = 30000;
    // The server answers on this thread's event loop.
    auto answer = std::async(std::launch::async, [&] { return RunCddbQuery(request, disc, {}, {}, {}); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                60000));
    const CddbAnswer got = answer.get();
    ASSERT_EQ(got.status, 3) << got.error.toStdString();
    EXPECT_EQ(got.info.titles, QStringList({"One", "Two", "Three"}));
}

TEST(CdAlbumQueryTest, HostileServersNeitherEndTheProcessNorHoldTheLookUp)
{
    LoopbackCddbServer hostile;
    LoopbackCddbServer good;
    good.album.titles = {"One", "Two", "Three"};
    // The settings take the server from the environment as they are made.
    // The hostile servers get a short time-out; the good one a time-out that
    // a loaded machine needs for its whole exchange.
    auto settingsFor = [&good](const LoopbackCddbServer& server) {
        qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
        auto info = std::make_unique<FreeDBInfo>("V5.3");
        info->SetTimeout(&server == &good ? 5000 : 1000);
        return info;
    };
    // Qt ignores SIGPIPE once it has made its first socket, which this first
    // look-up has the servers do; then SIGPIPE is back as a program starts,
    // and a look-up that raised it would end the test.
    ASSERT_EQ(Query(*DiscGrabber(), *settingsFor(good), 1), (std::vector<int>{1, 2, 3}));
    struct DefaultBrokenPipe {
        void (*old)(int) = std::signal(SIGPIPE, SIG_DFL);
        ~DefaultBrokenPipe() { std::signal(SIGPIPE, old); }
    } defaultBrokenPipe;
    struct Case { LoopbackCddbServer::Mode mode; int tries; };
    const Case cases[] = {
        {LoopbackCddbServer::Mode::Reset, 10},  // libcddb writes into the reset connection
        {LoopbackCddbServer::Mode::Drip, 1},
        {LoopbackCddbServer::Mode::ManyMatches, 1},
        {LoopbackCddbServer::Mode::HugeEntry, 1},
    };
    for (const Case& c : cases) {
        hostile.mode = c.mode;
        for (int i = 0; i < c.tries; ++i) {
            auto grabber = DiscGrabber();
            const std::vector<int> statuses = Query(*grabber, *settingsFor(hostile), 1);
            ASSERT_FALSE(statuses.empty());
            EXPECT_EQ(statuses.back(), -1) << int(c.mode);
            EXPECT_FALSE(grabber->ErrorText().isEmpty());
            // The exchange has ended, not just the status: the server is let
            // go, and the next look-up is not kept waiting behind it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return hostile.openConnections() == 0; }, 1500)) << int(c.mode);
            // It may wait its turn while libcddb still reads, a byte at a
            // time, what reached it of the hostile reply; its own time-out
            // starts after that wait.
            EXPECT_EQ(Query(*grabber, *settingsFor(good), 1, 60000), (std::vector<int>{1, 2, 3})) << int(c.mode);
            EXPECT_EQ(grabber->Artist(), "The Counters");
        }
    }
}

TEST(CdAlbumQueryTest, ALookUpQueuedBehindAStalledOneHasItsWholeTimeOut)
{
    LoopbackCddbServer stalled;
    stalled.mode = LoopbackCddbServer::Mode::Silent;
    LoopbackCddbServer good;
    good.album.titles = {"One", "Two", "Three"};
    qputenv("TUNEMILL_FREEDB_URL", stalled.url().toUtf8());
    FreeDBInfo stalledInfo("V5.3");
    stalledInfo.SetTimeout(4000);
    qputenv("TUNEMILL_FREEDB_URL", good.url().toUtf8());
    FreeDBInfo goodInfo("V5.3");
    goodInfo.SetTimeout(2000);  // shorter than the stall it waits behind

    auto first = DiscGrabber();
    auto second = DiscGrabber();
    QSignalSpy firstStatuses(first.get(), &AudioCDGrabber2::FreeDBQueryStatus);
    ASSERT_EQ(first->QueryAlbumInfo(stalledInfo, 1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stalled.openConnections() == 1; }, 5000));

    // Another grabber's look-up waits for the stalled exchange to end at its
    // time-out, then has its own two seconds.
    EXPECT_EQ(Query(*second, goodInfo, 1, 20000), (std::vector<int>{1, 2, 3}))
        << second->ErrorText().toStdString();
    EXPECT_EQ(second->Artist(), "The Counters");
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstStatuses.count() == 2; }, 5000));
    EXPECT_EQ(firstStatuses.at(1).at(0).toInt(), -1);
}

// The FreeDB disc ID of a table of contents: n, the sum over the tracks of
// the digit sums of each track's start in whole seconds (frame offset / 75,
// the offset counted from the lead-in, LSN + 150); t, the disc's length in
// whole seconds (lead-out + 150, / 75) less the first track's start in
// seconds; the ID is (n mod 255) << 24 | t << 8 | the number of tracks.
TEST(CdAlbumQueryTest, DiscIdsOfKnownTablesOfContents)
{
    struct Case { const char* what; CdDisc disc; const char* id; };
    const Case cases[] = {
        // Offsets 150, 1150, 3150: 2 s, 15 s, 42 s; n = 2 + (1+5) + (4+2) =
        // 14 = 0x0e. Lead-out 4500 + 150 = 4650 frames = 62 s; t = 62 - 2 =
        // 60 = 0x3c. Three tracks: 0e 003c 03.
        {"three tracks", [] {
             CdDisc d;
             d.sessions = {{{CdTrack{1, 0, 1000}, CdTrack{2, 1000, 2000}, CdTrack{3, 3000, 1500}}}};
             d.leadOut = 4500;
             return d;
         }(), "0e003c03"},
        // Tracks of 750 frames (10 s): track i (0..98) starts at 150 + 750 i
        // frames = 2 + 10 i s, whose digit sum is 2 + the digit sum of i. The
        // digits of 0..99 sum to 900 (each of 0..9 ten times in either
        // place, 45 x 10 x 2); without 99 (18): 882; n = 882 + 2 x 99 = 1080,
        // and 1080 mod 255 = 60 = 0x3c. Lead-out 74250 + 150 = 74400 frames
        // = 992 s; t = 992 - 2 = 990 = 0x3de. 99 tracks = 0x63: 3c 03de 63.
        {"99 tracks", [] {
             CdDisc d;
             d.sessions.emplace_back();
             for (int i = 0; i < 99; ++i)
                 d.sessions.back().tracks.push_back(CdTrack{i + 1, i * 750, 750});
             d.leadOut = 99 * 750;
             return d;
         }(), "3c03de63"},
        // Two sessions: every track counts, and the length runs to the last
        // session's lead-out. Offsets 150 and 41550: 2 s and 554 s; n = 2 +
        // (5+5+4) = 16 = 0x10. Lead-out 46400 + 150 = 46550 frames = 620 s
        // (620.67 truncated); t = 620 - 2 = 618 = 0x26a. Two tracks:
        // 10 026a 02.
        {"two sessions", [] {
             CdDisc d;
             d.sessions = {{{CdTrack{1, 0, 30000}}}, {{CdTrack{2, 41400, 5000}}}};
             d.leadOut = 46400;
             return d;
         }(), "10026a02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeDbDiscIdText(FreeDbDiscId(c.disc)), c.id) << c.what;
    EXPECT_EQ(FreeDbDiscId(CdDisc{}), 0u);
}
