// The send flow against a real loopback server: what goes on the wire, the verdicts the user is
// told, the proxy settings taken from the dialog, the progress window and the send button.
#include "tests/app/AppTest.h"

#include "app/Gateway.h"
#include "tests/support/TestServer.h"

namespace {

const std::wstring kSent = L"SMS отправлена!";
const std::wstring kRefused = L"Ошибка отправки SMS!\nОтказ сервера.";
const std::wstring kBadNumber = L"Ошибка отправки SMS!\nВведите корректный номер телефона.";
const std::wstring kBadPort = L"Error send message!\nCheck PhoneNumber and ProxyPort.";
const std::string kLongOk = "<html><body>Message accepted for delivery</body></html>";

TestServer::Script Answer(const std::string& reply) {
    return [reply](TestConnection& c) {
        c.ReadRequest();
        c.Send(reply);
    };
}

std::string RequestLine(const std::string& request) {
    return request.substr(0, request.find("\r\n"));
}

struct Send : AppFixture {
    void SetUp() override {
        WriteSettings("");
        CreateForms();
    }
    void PointAt(const TestServer& server) {
        WriteSettings("[Gateway]\r\nHost=127.0.0.1:" + std::to_string(server.Port()) + "\r\n");
    }
};

TEST_F(Send, BadNumbersAreRefusedBeforeAnyRequest) {
    TestServer server(Answer(HttpReply("200 OK", "", kLongOk)));
    PointAt(server);
    MessageBoxWatcher boxes;
    for (const wchar_t* number :
         {L"123456", L"12345678", L"12a4567", L"", L"\x0661\x0662\x0663\x0664\x0665\x0666\x0667"})
        EXPECT_FALSE(Form1->SendSms(number, L"x"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>(5, kBadNumber));
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(Form1->BSend->Enabled());
}

TEST_F(Send, SuccessOnTheWireAndTheCountdown) {
    TestServer server(Answer(HttpReply("200 OK", "", kLongOk)));
    PointAt(server);
    MessageBoxWatcher boxes;
    bool progressHidden = false;
    boxes.WhileOpen = [&] { progressHidden = !IsWindowVisible(Form5->Handle()); };
    // Seven characters that convert to a number go out as typed.
    EXPECT_TRUE(Form1->SendSms(L"-123456", L"Hi there"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kSent});
    EXPECT_TRUE(progressHidden);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(RequestLine(server.Requests()[0]),
              "GET /cgi-bin/cgi.exe?function=sms_send&MMObjectType=0&MMObjectID=&To=37529-123456&Msg=Hi+there"
              "&Hour=00&Min=00&Day=5&Mon=5&Year=" +
                  std::to_string(GatewayYear()) + "&Lang=2 HTTP/1.0");
    // Locked behind the countdown.
    EXPECT_FALSE(Form1->BSend->Enabled());
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(SendDelay, 60);
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(Form1->BSend->Caption(), L"Отправка возможна через 60 сек.");
}

TEST_F(Send, MessageTravelsAsWindows1251) {
    TestServer server(Answer(HttpReply("200 OK", "", kLongOk)));
    PointAt(server);
    MessageBoxWatcher boxes;
    // A line break, Cyrillic letters, and characters Windows-1251 lacks (they become '?').
    Form1->SendSms(L"1234567", L"Привет, Ёж!\r\n\x263A \x0101 \x20AC");
    ASSERT_EQ(server.Requests().size(), 1u);
    std::string line = RequestLine(server.Requests()[0]);
    EXPECT_NE(line.find("&Msg=%CF%F0%E8%E2%E5%F2%2C+%A8%E6%21%0D%0A%3F+%3F+%88&Hour="), std::string::npos) << line;
}

TEST_F(Send, RefusalWhenTheBodySaysError) {
    TestServer server(Answer(HttpReply("200 OK", "", "<html>error: limit of messages reached</html>")));
    PointAt(server);
    MessageBoxWatcher boxes;
    EXPECT_TRUE(Form1->SendSms(L"1234567", L"x"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kRefused});
    EXPECT_TRUE(Form1->BSend->Enabled());
    EXPECT_EQ(Form1->BSend->Caption(), L"Послать SMS");
    EXPECT_FALSE(IsWindowVisible(Form5->Handle()));
}

TEST_F(Send, FailureStatusIsARefusalWhateverTheBody) {
    for (const char* status : {"500 Internal Server Error", "404 Not Found", "400 Bad Request"}) {
        TestServer server(Answer(HttpReply(status, "", kLongOk)));
        PointAt(server);
        MessageBoxWatcher boxes;
        Form1->SendSms(L"1234567", L"x");
        EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kRefused}) << status;
        EXPECT_TRUE(Form1->BSend->Enabled());
    }
}

TEST_F(Send, ShortBodiesAreJudgedWhenTheReplyEnds) {
    struct Case {
        std::string reply;
        std::wstring verdict;
    };
    for (const Case& c :
         {Case{HttpReply("200 OK", "", "OK"), kSent}, Case{HttpReply("200 OK", "", "error"), kRefused},
          Case{HttpReply("200 OK", "", ""), kRefused}, Case{HttpReply("503 Busy", "", "busy"), kRefused}}) {
        TestServer server(Answer(c.reply));
        PointAt(server);
        MessageBoxWatcher boxes;
        Form1->SendSms(L"1234567", L"x");
        EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{c.verdict}) << c.reply;
        EXPECT_FALSE(IsWindowVisible(Form5->Handle()));
        // Unlock for the next case.
        SendDelay = 0;
        Form1->Timer1Timer(Form1->Timer1);
    }
}

TEST_F(Send, TransportFailureIsReportedWithItsText) {
    WriteSettings("[Gateway]\r\nHost=127.0.0.1:" + std::to_string(RefusedPort()) + "\r\n");
    MessageBoxWatcher boxes;
    EXPECT_TRUE(Form1->SendSms(L"1234567", L"x"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    std::wstring text = boxes.Texts()[0];
    EXPECT_EQ(text.rfind(L"Ошибка отправки SMS!\n", 0), 0u) << WideToUtf8(text);
    EXPECT_GT(text.size(), std::wstring(L"Ошибка отправки SMS!\n.").size());
    EXPECT_EQ(text.back(), L'.');
    EXPECT_FALSE(IsWindowVisible(Form5->Handle()));
    EXPECT_TRUE(Form1->BSend->Enabled());
}

bool sawInFlight, enabledInFlight, progressShown;

void CALLBACK LookWhileInFlight(HWND, UINT, UINT_PTR, DWORD) {
    if (!Form1->InFlight()) return;
    sawInFlight = true;
    enabledInFlight |= Form1->BSend->Enabled();
    progressShown |= IsWindowVisible(Form5->Handle()) != FALSE;
}

TEST_F(Send, ButtonIsDisabledWhileTheRequestRuns) {
    // The server holds the reply back for a moment; a timer looks at the button meanwhile.
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Pause(400);
        c.Send(HttpReply("200 OK", "", "error: too many"));
    });
    PointAt(server);
    MessageBoxWatcher boxes;
    sawInFlight = enabledInFlight = progressShown = false;
    UINT_PTR t = SetTimer(nullptr, 0, 30, LookWhileInFlight);
    Form1->SendSms(L"1234567", L"x");
    KillTimer(nullptr, t);
    EXPECT_TRUE(sawInFlight);
    EXPECT_FALSE(enabledInFlight);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(Form1->BSend->Enabled());
}

TEST_F(Send, NoFailureIsReportedAfterTheVerdict) {
    // The verdict's box stays open past the transport's 5 s time-out, which runs on meanwhile.
    TestServer server([](TestConnection& c) {
        c.ReadRequest();
        c.Send(HttpReply("200 OK", "", kLongOk));
        c.HoldOpen();
    });
    PointAt(server);
    MessageBoxWatcher boxes;
    boxes.WhileOpen = [] { PumpFor(5600); };
    Form1->SendSms(L"1234567", L"x");
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kSent});
}

// ---- Proxy settings come from the dialog's controls at each send.

TEST_F(Send, ProxyPortMustBeANumber) {
    TestServer server(Answer(HttpReply("200 OK", "", kLongOk)));
    PointAt(server);
    SendMessageW(Form2->CheckBox1->Handle(), BM_CLICK, 0, 0);
    Form2->EHost->SetText(L"127.0.0.1");
    Form2->EPort->SetText(L"8o80");
    MessageBoxWatcher boxes;
    EXPECT_FALSE(Form1->SendSms(L"1234567", L"x"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kBadPort});
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(Form1->BSend->Enabled());
    // Unchecked, the port edit is not read.
    SendMessageW(Form2->CheckBox1->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Form1->SendSms(L"1234567", L"x"));
    EXPECT_EQ(boxes.Texts().back(), kSent);
}

TEST_F(Send, ThroughTheProxyOfTheDialogWithCredentials) {
    TestServer proxy(Answer(HttpReply("200 OK", "", kLongOk)));
    // Changed in the dialog, never stored with "Ok": the send still uses them.
    SendMessageW(Form2->CheckBox1->Handle(), BM_CLICK, 0, 0);
    SendMessageW(Form2->CheckBox2->Handle(), BM_CLICK, 0, 0);
    Form2->EHost->SetText(L"127.0.0.1");
    Form2->EPort->SetText(std::to_wstring(proxy.Port()));
    Form2->EUsername->SetText(L"tellit");
    Form2->EPassword->SetText(L"s3cret");
    MessageBoxWatcher boxes;
    Form1->SendSms(L"1234567", L"x");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    const std::string r = proxy.Requests()[0];
    EXPECT_EQ(RequestLine(r).rfind("GET http://" + std::string(DefaultGatewayHost) + "/cgi-bin/cgi.exe?", 0), 0u) << r;
    EXPECT_NE(r.find("Proxy-Authorization: Basic dGVsbGl0OnMzY3JldA==\r\n"), std::string::npos) << r;
    EXPECT_EQ(ReadSettingsText(), "");
}

} // namespace
