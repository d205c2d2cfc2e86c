/*
 * Checks InetUpdate::OpenURL against a loopback HTTP server. A successful GET returns the body as
 * text, and a body of exactly MaxBodyBytes is kept. Any failure returns empty text: an error
 * status, a body over the cap whether declared or streamed, an empty body, no listener, an ftp or
 * file address, or no address. Setting a short request timeout ends a silent request, and Cancel,
 * called from a timer while OpenURL waits, ends a transfer; a second OpenURL during a running one
 * is refused.
 */
#include "platform/net/InetUpdate.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {
using Response = LoopbackHttpServer::Response;
}

TEST(InetUpdateTest, ReturnsTheBodyOfASuccessfulGet)
{
    LoopbackHttpServer server;
    server.serve("/tunemill.txt", QByteArray("@53041016#notes/x"));
    InetUpdate inet;
    EXPECT_EQ(inet.OpenURL(server.url() + "/tunemill.txt"), QString("@53041016#notes/x"));
    EXPECT_EQ(server.requests(), QStringList{"/tunemill.txt"});
    EXPECT_FALSE(inet.StillExecuting());
}

TEST(InetUpdateTest, BodyUpToTheCapIsKept)
{
    LoopbackHttpServer server;
    const QByteArray full(InetUpdate::MaxBodyBytes, 'a');
    server.serve("/exact", full);
    // Passing false as the third Response field serves the body without a declared length, so the
    // cap must hold while reading as well as from the header.
    server.serve("/exact-unsized", Response{200, full, false});
    InetUpdate inet;
    EXPECT_EQ(inet.OpenURL(server.url() + "/exact").size(), full.size());
    EXPECT_EQ(inet.OpenURL(server.url() + "/exact-unsized").size(), full.size());
}

TEST(InetUpdateTest, FailuresGiveNoText)
{
    LoopbackHttpServer server;
    // One byte over the cap fails while exactly MaxBodyBytes passes, so the limit includes its own
    // value.
    const QByteArray oversized(InetUpdate::MaxBodyBytes + 1, 'a');
    // A 404 that carries a body still gives no text; only a success status returns the body.
    server.serve("/missing-with-body", Response{404, "@99999999#page not found"});
    server.serve("/server-error", Response{500, "@99999999#oops"});
    server.serve("/oversized", Response{200, oversized});
    server.serve("/oversized-unsized", Response{200, oversized, false});
    // A 200 with an empty body also returns empty text.
    server.serve("/empty", QByteArray());

    const struct {
        const char* name;
        QString address;
    } cases[] = {
        {"error status with a body", server.url() + "/missing-with-body"},
        {"server error", server.url() + "/server-error"},
        {"declared length over the cap", server.url() + "/oversized"},
        {"streamed body over the cap", server.url() + "/oversized-unsized"},
        {"empty body", server.url() + "/empty"},
        {"nothing listening", LoopbackHttpServer::deadUrl() + "/tunemill.txt"},
        {"ftp is not fetched", "ftp://127.0.0.1/tunemill.txt"},
        {"file is not fetched", "file:///etc/passwd"},
        {"no address", ""},
    };
    InetUpdate inet;
    for (const auto& c : cases)
        EXPECT_TRUE(inet.OpenURL(c.address).isEmpty()) << c.name;
    EXPECT_FALSE(inet.StillExecuting());
}

TEST(InetUpdateTest, SilentServerTimesOutAndCancelStopsATransfer)
{
    LoopbackHttpServer server;
    server.serve("/silent", Response{200, {}, true, true});
    server.serve("/ok", QByteArray("fine"));
    InetUpdate inet;
    EXPECT_EQ(inet.requestTimeoutMs(), 60000);

    // At 200 ms the silent request fails quickly; 60000 is the default checked just above.
    inet.setRequestTimeoutMs(200);
    EXPECT_TRUE(inet.OpenURL(server.url() + "/silent").isEmpty());

    inet.setRequestTimeoutMs(60000);
    bool wasBusy = false;
    // This timer fires while the next OpenURL is still waiting, so OpenURL must process events as
    // it blocks.
    QTimer::singleShot(100, &inet, [&] {
        wasBusy = inet.StillExecuting();
        // A second request while one runs is refused, not queued.
        EXPECT_TRUE(inet.OpenURL(server.url() + "/ok").isEmpty());
        inet.Cancel();
    });
    EXPECT_TRUE(inet.OpenURL(server.url() + "/silent").isEmpty());
    EXPECT_TRUE(wasBusy);
    // After a Cancel the same object fetches normally again.
    EXPECT_EQ(inet.OpenURL(server.url() + "/ok"), QString("fine"));
}
