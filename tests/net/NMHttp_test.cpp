// The HTTP client against real loopback servers, under Wine: the bytes on the wire, the reply
// handling, time-outs, redirection and events.
#include "net/NMHttp.h"

#include "app/Gateway.h"
#include "framework/ExtCtrls.h"
#include "net/NMURL.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const std::string kAccept = "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff\r\n"
                            "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript\r\n";
const std::string kType = "Content-type: application/x-www-form-urlencoded\r\n";


// A server that answers every request with the same reply.
TestServer::Script Answer(const std::string& reply) {
    return [reply](TestConnection& c) {
        c.ReadRequest();
        c.Send(reply);
    };
}

struct Http : ::testing::Test {
    Http() { http.TimeOut = 5000; }
    TNMHTTP http{nullptr};
};

TEST_F(Http, DirectGetBytes) {
    TestServer server(Answer(HttpReply("200 OK", "", "hello")));
    http.Get(server.Base() + "/cgi-bin/x?a=1&b=2");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET /cgi-bin/x?a=1&b=2 HTTP/1.0\r\nHost: 127.0.0.1\r\n" + kAccept + kType + "\r\n");
    EXPECT_EQ(http.ReplyNumber, 200);
    EXPECT_EQ(http.Body, "hello");
    EXPECT_EQ(http.Header, "HTTP/1.0 200 OK\r\n\r\n");
    EXPECT_EQ(http.Host, "127.0.0.1");
    EXPECT_EQ(http.Port, server.Port());
}

TEST_F(Http, UrlWithoutPathDirectAndThroughProxy) {
    TestServer server(Answer(HttpReply("200 OK", "", "")));
    http.Get(server.Base());
    http.Proxy = "127.0.0.1";
    http.ProxyPort = server.Port();
    http.Get("http://gateway.example");
    auto r = server.Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].substr(0, r[0].find("\r\n")), "GET / HTTP/1.0");
    EXPECT_EQ(r[1], "GET http://gateway.example/ HTTP/1.0\r\nProxy-Connection: Keep-Alive\r\nHost: gateway.example\r\n" +
                        kAccept + kType + "\r\n");
}

TEST_F(Http, ProxyGetWithIdentification) {
    TestServer server(Answer(HttpReply("200 OK", "", "")));
    http.Proxy = "127.0.0.1";
    http.ProxyPort = server.Port();
    http.HeaderInfo->UserId = "tellit";
    http.HeaderInfo->Password = "s3cret";
    http.Get("http://gateway.example:8080/cgi?x=1");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET http://gateway.example:8080/cgi?x=1 HTTP/1.0\r\nProxy-Connection: "
                                    "Keep-Alive\r\nHost: gateway.example\r\n" +
                                        kAccept + "Proxy-Authorization: Basic dGVsbGl0OnMzY3JldA==\r\n" + kType +
                                        "\r\n");
    // The proxy was connected to, and the origin's port was taken from the URL.
    EXPECT_EQ(http.Port, 8080);
}

TEST_F(Http, LongCredentialsStayOnOneLine) {
    TestServer server(Answer(HttpReply("200 OK", "", "")));
    http.HeaderInfo->UserId = std::string(120, 'u');
    http.HeaderInfo->Password = std::string(80, 'p');
    http.Get(server.Base() + "/");
    std::string req = server.Requests().at(0);
    size_t p = req.find("Authorization: Basic ");
    ASSERT_NE(p, std::string::npos);
    size_t end = req.find("\r\n", p);
    EXPECT_EQ(end - p, std::string("Authorization: Basic ").size() + 268);
    EXPECT_EQ(req.substr(end + 2), kType + "\r\n");
}

TEST_F(Http, EveryRequestKindOnTheWire) {
    TestServer server(Answer(HttpReply("200 OK", "", "ok")));
    const std::string base = server.Base();
    const std::string host = "Host: 127.0.0.1\r\n";
    struct Case {
        std::function<void()> call;
        std::string expected;
    } cases[] = {
        {[&] { http.Options(base + "/o"); }, "OPTIONS /o HTTP/1.0\r\n" + host + kAccept + kType + "\r\n"},
        {[&] { http.Head(base + "/h"); }, "HEAD /h HTTP/1.0\r\n" + host + kAccept + kType + "\r\n"},
        {[&] { http.Delete(base + "/d"); }, "DELETE /d HTTP/1.0\r\n" + host + kAccept + kType + "\r\n"},
        {[&] { http.Post(base + "/p", "a=1&b=x y"); },
         "POST /p HTTP/1.0\r\n" + host + kAccept + kType + "Content-Length: 15\r\n\r\na%3D1%26b%3Dx+y"},
        {[&] { http.Put(base + "/u", "raw=1&2"); },
         "PUT /u HTTP/1.0\r\n" + host + kAccept + kType + "Content-Length: 7\r\n\r\nraw=1&2"},
        {[&] { http.Patch(base + "/pa", "diff"); },
         "PATCH /pa HTTP/1.0\r\n" + host + kAccept + kType + "Content-Length: 4\r\n\r\ndiff"},
        {[&] { http.Trace(base + "/t", "echo me"); },
         "TRACE /t HTTP/1.0\r\n" + host + kAccept + kType + "Content-Length: 7\r\n\r\necho me"},
        {[&] { http.Copy(base + "/c", "/dest"); },
         "COPY /c HTTP/1.0\r\n" + host + kAccept + kType + "URI-header: /dest\r\n\r\n"},
        {[&] { http.Move(base + "/m", "/dest"); },
         "MOVE /m HTTP/1.0\r\n" + host + kAccept + kType + "URI-header: /dest\r\n\r\n"},
        {[&] { http.Link(base + "/l", "<a>"); },
         "LINK /l HTTP/1.0\r\n" + host + kAccept + kType + "Link: <a>\r\nContent-Length: 0\r\n\r\n"},
        {[&] { http.Unlink(base + "/l", "<a>"); },
         "UNLINK /l HTTP/1.0\r\n" + host + kAccept + kType + "Link: <a>\r\nContent-Length: 0\r\n\r\n"},
    };
    size_t i = 0;
    for (Case& c : cases) {
        c.call();
        auto r = server.Requests();
        ASSERT_EQ(r.size(), i + 1);
        EXPECT_EQ(r[i], c.expected);
        EXPECT_EQ(http.Body, "ok");
        ++i;
    }
}

TEST_F(Http, RefusedUrlsMakeNoConnection) {
    TestServer server(Answer(HttpReply("200 OK", "", "")));
    EXPECT_EQ(ExceptionText([&] { http.Get(""); }), "Empty URL");
    EXPECT_EQ(ExceptionText([&] { http.Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/"); }),
              "HTTP Secure Socket is not supported");
    EXPECT_EQ(ExceptionText([&] { http.Get("http://127.0.0.1:8o80/"); }), "'8o80' is not a valid integer value");
    PumpFor(100);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(Http, LongCyrillicMessageArrivesWhole) {
    TestServer server(Answer(HttpReply("200 OK", "", "")));
    std::string text;
    for (int i = 0; i < 160; ++i) text += char(0xC0 + i % 64); // А..я in Windows-1251
    std::string url = GatewayUrl("127.0.0.1:" + std::to_string(server.Port()), "1234567", UrlEncode(text), 2027);
    http.Get(url);
    std::string req = server.Requests().at(0);
    std::string line = req.substr(0, req.find("\r\n"));
    EXPECT_EQ(line, "GET " + url.substr(url.find("/cgi-bin")) + " HTTP/1.0");
    EXPECT_NE(line.find("%C0%C1%C2"), std::string::npos);
    EXPECT_NE(line.find("%DE%DF&Hour=00&Min=00&Day=5&Mon=5&Year=2027&Lang=2 HTTP/1.0"), std::string::npos);
}

TEST_F(Http, ReplyHeaderFields) {
    TestServer server(Answer(HttpReply("200 OK", "Content-Length: 1234\r\nSet-Cookie: id=7\r\nX-A: b\r\n",
                                       "more than the length says")));
    http.Get(server.Base() + "/");
    EXPECT_EQ(http.BytesTotal, 1234);
    EXPECT_EQ(http.Body, "more than the length says"); // read until the close, whatever the length said
    EXPECT_EQ(http.BytesRecvd, 25);
    EXPECT_EQ(http.Header, "HTTP/1.0 200 OK\r\nContent-Length: 1234\r\nSet-Cookie: id=7\r\nX-A: b\r\n\r\n");
    // A cookie of a reply that is not a redirection is not sent back.
    EXPECT_EQ(http.HeaderInfo->Cookie, "");
}

TEST_F(Http, ServerThatClosesAtOnceCountsAsSuccess) {
    TestServer server([](TestConnection& c) { c.ReadRequest(); });
    int successes = 0;
    http.OnSuccess = [&](CmdType) { ++successes; };
    http.Get(server.Base() + "/");
    EXPECT_EQ(http.ReplyNumber, 0);
    EXPECT_EQ(http.Body, "");
    EXPECT_EQ(successes, 1);
}

TEST_F(Http, FailureStatusCapturesTheBody) {
    TestServer server(Answer(HttpReply("401 Unauthorized", "", "who are you")));
    std::vector<std::string> events;
    http.OnFailure = [&](CmdType k) { events.push_back("failure " + std::to_string(int(k))); };
    http.OnSuccess = [&](CmdType) { events.push_back("success"); };
    http.OnAuthenticationNeeded = [&](TObject*) { events.push_back("auth"); };
    http.Delete(server.Base() + "/x");
    EXPECT_EQ(http.ReplyNumber, 401);
    EXPECT_EQ(http.Body, "who are you");
    EXPECT_EQ(events, (std::vector<std::string>{"failure 8", "auth"}));
}

TEST_F(Http, RedirectionCarriesTheCookieAndKeepsEventOrder) {
    int n = 0;
    TestServer server([&](TestConnection& c) {
        c.ReadRequest();
        if (n++ == 0)
            c.Send(HttpReply("302 Found", "Set-Cookie: sid=abc\r\nLocation: /next\r\n", "moved"));
        else
            c.Send(HttpReply("200 OK", "", "arrived"));
    });
    std::vector<std::string> events;
    http.OnAboutToSend = [&](TObject*) { events.push_back("about"); };
    http.OnConnect = [&](TObject*) { events.push_back("connect"); };
    http.OnHostResolved = [&](TObject*) { events.push_back("resolved"); };
    http.OnPacketRecvd = [&](TObject*) { events.push_back("packet"); };
    http.OnSuccess = [&](CmdType) { events.push_back("success"); };
    http.OnDisconnect = [&](TObject*) { events.push_back("disconnect"); };
    http.OnRedirect = [&](TObject*, bool&) { events.push_back("redirect"); };
    http.Get(server.Base() + "/start");
    auto r = server.Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].substr(0, r[1].find("\r\n")), "GET /next HTTP/1.0");
    EXPECT_NE(r[1].find("\r\nCookie: sid=abc\r\n"), std::string::npos);
    EXPECT_EQ(r[0].find("Cookie"), std::string::npos);
    EXPECT_EQ(http.Body, "arrived");
    EXPECT_EQ(http.HeaderInfo->Cookie, "sid=abc");
    // The server's close may be noticed during the capture (an earlier disconnect) or not; the
    // client's own close always comes last in each transaction.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), "disconnect");
    auto redirect = std::find(events.begin(), events.end(), "redirect");
    ASSERT_NE(redirect, events.end());
    EXPECT_EQ(*(redirect - 1), "disconnect");
    events.erase(std::remove(events.begin(), events.end(), "disconnect"), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"about", "connect", "packet", "redirect", "about", "connect", "packet",
                                                "success"}));
}

TEST_F(Http, HandledRedirectionStopsThere) {
    TestServer server(Answer(HttpReply("301 Moved", "Location: /elsewhere\r\n", "")));
    http.OnRedirect = [](TObject*, bool& handled) { handled = true; };
    http.Get(server.Base() + "/a");
    PumpFor(100);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(http.ReplyNumber, 301);
}

TEST_F(Http, RedirectLoopEndsAtTheBound) {
    TestServer server(Answer(HttpReply("302 Found", "Location: /again\r\n", "")));
    EXPECT_EQ(ExceptionText([&] { http.Get(server.Base() + "/again"); }), "Too many redirections (more than 10)");
    EXPECT_EQ(int(server.Requests().size()), 1 + TNMHTTP::MaxRedirects);
    EXPECT_FALSE(http.Connected());
}

TEST_F(Http, SilentServerTimesOutInReadLn) {
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.HoldOpen();
    });
    http.TimeOut = 1000;
    double start = NowMs();
    EXPECT_EQ(ExceptionText([&] { http.Get(server.Base() + "/"); }), "Socket readln aborted");
    EXPECT_GT(NowMs() - start, 900);
    EXPECT_LT(NowMs() - start, 4000);
    EXPECT_FALSE(http.Connected());
}

TEST_F(Http, DrippingBodyEndsWithinTheTimeOutOfItsStart) {
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Send(HttpReply("200 OK", "", ""));
        for (int i = 0; i < 200 && c.Send("x"); ++i) c.Pause(100);
    });
    // The body drips for 20 s; a time-out per piece would never end it. The bound leaves a busy
    // machine seconds of slack.
    http.TimeOut = 1000;
    double captureStart = 0;
    http.OnPacketRecvd = [&](TObject*) {
        if (captureStart == 0) captureStart = NowMs();
    };
    EXPECT_EQ(ExceptionText([&] { http.Get(server.Base() + "/"); }), "Socket capture aborted");
    EXPECT_LT(NowMs() - captureStart, 8000);
    EXPECT_GT(http.Body.size(), 3u);
}

// Each header line comes well within the time-out, but the header never ends: the whole header
// gets one time-out, and the lines that came are kept.
TEST_F(Http, DrippingHeaderEndsWithinTheTimeOutOfItsStart) {
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Send("HTTP/1.0 200 OK\r\n");
        for (int i = 0; i < 100 && c.Send("X: 1\r\n"); ++i) c.Pause(200);
    });
    // The header drips for 20 s; the bound leaves a busy machine seconds of slack.
    http.TimeOut = 1000;
    double start = NowMs();
    EXPECT_EQ(ExceptionText([&] { http.Get(server.Base() + "/"); }), "Socket readln aborted");
    EXPECT_LT(NowMs() - start, 8000);
    EXPECT_EQ(http.Header.rfind("HTTP/1.0 200 OK\r\nX: 1\r\n", 0), 0u);
    // The next request gets its own time-out again, line by line.
    TestServer slow([](TestConnection& c) {
        c.ReadRequest();
        for (const char* line : {"HTTP/1.0 200 OK\r\n", "X: 1\r\n", "\r\n"}) {
            c.Pause(300);
            c.Send(line);
        }
        c.Send("fine");
    });
    http.TimeOut = 3000; // well over the 0.9 s the header takes, even on a busy machine
    http.Get(slow.Base() + "/");
    EXPECT_EQ(http.Body, "fine");
}

TEST_F(Http, NoTimeOutWaitsAsLongAsDataComes) {
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Pause(600);
        c.Send(HttpReply("200 OK", "", ""));
        for (int i = 0; i < 15; ++i) {
            c.Send("y");
            c.Pause(100);
        }
    });
    http.TimeOut = 0;
    http.Get(server.Base() + "/");
    EXPECT_EQ(http.Body, std::string(15, 'y'));
}

TEST_F(Http, TimersFireWhileASlowGetRuns) {
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Pause(500);
        c.Send(HttpReply("200 OK", "", "slow"));
        c.Pause(300);
    });
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(40);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    http.Get(server.Base() + "/");
    EXPECT_EQ(http.Body, "slow");
    EXPECT_GE(ticks, 8);
}

TEST_F(Http, OverlongReplyLineEndsTheTransaction) {
    TestServer server(Answer("HTTP/1.0 200 OK\r\nX-Big: " + std::string(70000, 'b') + "\r\n\r\nbody"));
    EXPECT_EQ(ExceptionText([&] { http.Get(server.Base() + "/"); }), "Reply line longer than 65536 bytes");
    EXPECT_FALSE(http.Connected());
}

TEST_F(Http, RefusedPortAndUnknownHost) {
    int failed = 0;
    http.OnConnectionFailed = [&](TObject*) { ++failed; };
    EXPECT_EQ(ExceptionText([&] { http.Get("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/"); }),
              "Connection Failed");
    EXPECT_EQ(failed, 1);
    http.TimeOut = 20000;
    EXPECT_EQ(ExceptionText([&] { http.Get("http://no-such-host.invalid/"); }), "Null Remote Address");
    EXPECT_FALSE(http.Connected());
}

TEST_F(Http, FileModes) {
    const std::string bodyFile = "httptest_body.bin", headFile = "httptest_head.txt", putFile = "httptest_put.bin";
    std::string payload(200000, '\0');
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = char(i * 7);
    {
        std::ofstream(putFile, std::ios::binary) << payload;
    }
    std::string received;
    TestServer server([&](TestConnection& c) {
        received = c.ReadRequest();
        c.Send(HttpReply("200 OK", "X-File: yes\r\n", payload));
    });
    http.InputFileMode = true;
    http.OutputFileMode = true;
    http.Body = bodyFile;
    http.Header = headFile;
    http.Put(server.Base() + "/f", putFile);
    EXPECT_NE(received.find("Content-Length: 200000\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(received.size() >= payload.size() && received.substr(received.size() - payload.size()) == payload);
    std::stringstream body, head;
    body << std::ifstream(bodyFile, std::ios::binary).rdbuf();
    head << std::ifstream(headFile, std::ios::binary).rdbuf();
    EXPECT_TRUE(body.str() == payload);
    EXPECT_EQ(head.str(), "HTTP/1.0 200 OK\r\nX-File: yes\r\n\r\n");
    EXPECT_EQ(http.BytesSent, 200000);
    std::remove(bodyFile.c_str());
    std::remove(headFile.c_str());
    std::remove(putFile.c_str());
}

} // namespace
