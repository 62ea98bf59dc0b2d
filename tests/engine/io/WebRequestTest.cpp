/*
 * Runs real HTTP transfers against a server inside the test process and checks how each one ends:
 * with text, a picture, an error or a release. Each test starts a request and then drives it from
 * its own thread, either through WebClient::Poll or by running World frames, while the handlers
 * answer on the server's threads. WebRequest::settings is shared by all requests, so the fixture
 * saves and restores it, and a test that changes a limit does so before it creates the request.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Png.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackServer.h"

namespace {
using namespace std::chrono_literals;

// Polls until the request is done; gives up (and the test fails) after the bound.
bool PollUntilDone(const WebRequestPtr& request, std::chrono::milliseconds bound = 5s) {
  // The steady clock keeps the bound right even if the system time is changed during the wait.
  auto until = std::chrono::steady_clock::now() + bound;
  while (!request->isDone() && std::chrono::steady_clock::now() < until) {
    WebClient::Poll();
    std::this_thread::sleep_for(1ms);
  }
  // The request is asked again instead of trusting the loop's end, so one that finished in the
  // last poll counts even if the bound has passed.
  return request->isDone();
}

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which makes the system pick a free one; getsockname then reads it
  // back. The socket never listens, so a connection to that port is refused once it is closed.
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

// Two rows of different colours show a flipped picture at once. Clearing the first byte and
// setting the third turns red 255, 0, 0 into blue 0, 0, 255.
Image TwoRowPicture() {
  Image image = Image::Filled(3, 2, 255, 0, 0);  // bottom row red
  for (int x = 0; x < 3; ++x) {
    uint8_t* p = image.Pixel(x, 1);  // top row blue
    p[0] = 0;
    p[2] = 255;
  }
  return image;
}

// Starts a fresh server for every test. The handler for /form leaves what it received in the
// fields below, where the test reads it after the request is done.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = WebRequest::settings;
    server_.server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      // This runs on a server thread while the test's thread owns the same fields, so both sides
      // take the mutex.
      std::lock_guard lock(mutex_);
      body_ = req.body;
      contentType_ = req.get_header_value("Content-Type");
      name_ = req.get_param_value("name");
      res.set_content("Done", "text/plain");
    });
    server_.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The stall is longer than the 2500 ms the time-out test waits, so a late answer cannot be
      // what ends that request.
      server_.Stall(3s);
      res.set_content("late", "text/plain");
    });
    server_.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // The whole body is handed over at once, so its length of 1048576 bytes is announced in the
      // header before any of it arrives.
      res.set_content(std::string(1 << 20, 'x'), "text/plain");
    });
    server_.server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer announces no length, so the client can notice the excess only by
      // counting. The provider is called again with a growing offset: 64 pieces of 16384 bytes
      // make 1048576, and the call at offset 1032192 ends the body.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        std::string piece(16 << 10, 'y');
        sink.write(piece.data(), piece.size());
        if (offset + piece.size() >= (1 << 20)) sink.done();
        return true;
      });
    });
    server_.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
      std::vector<uint8_t> png;
      std::string error;
      Png::Encode(TwoRowPicture(), png, error);
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server_.server.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
      // The content type claims a PNG, so only decoding the bytes can reveal that it is not one.
      res.set_content("<html>hello</html>", "image/png");
    });
    server_.Start();
  }
  void TearDown() override { WebRequest::settings = saved_; }

  LoopbackServer server_;
  std::mutex mutex_;
  std::string body_, contentType_, name_;
  WebSettings saved_;
};
}  // namespace

TEST_F(WebRequestTest, FormPostArrivesWithFieldsInOrderAndUtf8Escaped) {
  WebForm form;
  form.AddField("table", "useZorvane");
  form.AddField("name", "Zoë 名 &=+;%");
  form.AddField("idUser", "a1-B.c_*");
  form.AddField("score", 120);
  WebRequestPtr request = WebRequest::Post(server_.Url("/form"), form);
  ASSERT_TRUE(PollUntilDone(request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "Done");
  EXPECT_EQ(request->statusCode(), 200);
  std::lock_guard lock(mutex_);
  // A space becomes a plus sign, ë its two UTF-8 bytes C3 AB and 名 its three, while the characters
  // - . _ * stay as they are.
  EXPECT_EQ(body_,
            "table=useZorvane&name=Zo%C3%AB+%E5%90%8D+%26%3D%2B%3B%25&idUser=a1-B.c_*&score=120");
  EXPECT_EQ(contentType_, "application/x-www-form-urlencoded");
  EXPECT_EQ(name_, "Zoë 名 &=+;%") << "the server decodes the value back";
}

TEST_F(WebRequestTest, RefusedConnectionReportsAnErrorWellBeforeTheConnectTimeOut) {
  // The connect limit is far above the 5 s wait, so an error within that wait must come from the
  // refusal and not from a time-out.
  WebRequest::settings.connectTimeoutSeconds = 60;
  WebRequestPtr request =
      WebRequest::GetText("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
  ASSERT_TRUE(PollUntilDone(request, 5s));
  EXPECT_NE(request->error(), "");
  EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, TotalTimeOutEndsARequestThatGetsNoAnswer) {
  WebRequest::settings.totalTimeoutSeconds = 0.3f;
  WebRequestPtr request = WebRequest::GetText(server_.Url("/slow"));
  ASSERT_TRUE(PollUntilDone(request, 2500ms));
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, OversizedBodyIsRefused) {
  // 64 << 10 is the 65536 named in the error text; both bodies are sixteen times that size.
  WebRequest::settings.maxBodyBytes = 64 << 10;
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    WebRequestPtr request = WebRequest::GetText(server_.Url(path));
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_NE(request->error().find("larger than 65536"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "") << "no part of the body is kept";
  }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreSpoken) {
  // The last three are near misses: a scheme that merely begins with http, a single slash, and no
  // address at all. No Poll runs before isDone is checked, so the refusal has to happen inside
  // GetText.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "httpx://a", "http:/a", ""}) {
    SCOPED_TRACE(url);
    WebRequestPtr request = WebRequest::GetText(url);
    EXPECT_TRUE(request->isDone()) << "refused without a transfer";
    EXPECT_NE(request->error(), "");
  }
}

TEST_F(WebRequestTest, HttpErrorStatusIsAnError) {
  WebRequestPtr request = WebRequest::GetText(server_.Url("/missing"));
  ASSERT_TRUE(PollUntilDone(request));
  // The transfer itself succeeds and brings a body, yet the status alone makes it an error; the
  // code stays readable beside the message.
  EXPECT_EQ(request->error(), "HTTP 404");
  EXPECT_EQ(request->statusCode(), 404);
}

TEST_F(WebRequestTest, PictureArrivesAsImageBottomRowFirst) {
  WebRequestPtr request = WebRequest::GetPicture(server_.Url("/picture.png"));
  ASSERT_TRUE(PollUntilDone(request));
  ASSERT_EQ(request->error(), "");
  const Image& picture = request->picture();
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  EXPECT_EQ(picture.Pixel(0, 0)[0], 255);  // red at the bottom
  EXPECT_EQ(picture.Pixel(0, 1)[2], 255);  // blue on top
  // Release gives up the decoded picture, but the request can still be asked and answers with an
  // empty one.
  request->Release();
  EXPECT_TRUE(request->picture().empty());
}

TEST_F(WebRequestTest, PictureThatFailsOrBreaksALimitIsRefusedWhole) {
  struct Case {
    const char* path;
    PictureLimits limits;
  };
  // Each limits entry holds the byte cap, then the width and height caps. The second case leaves
  // ample bytes, so only the width of 3 against 2 can fail. In the third, a PNG's signature,
  // header chunk and end chunk alone take 8 + 25 + 12 = 45 bytes, more than the 40 allowed.
  const std::vector<Case> cases = {
      {"/not-a-picture", {}},
      {"/picture.png", {4u << 20, 2, 2}},  // three pixels wide
      {"/picture.png", {40, 64, 64}},      // more bytes than allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WebRequest::settings.pictureLimits = c.limits;
    WebRequestPtr request = WebRequest::GetPicture(server_.Url(c.path));
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_NE(request->error(), "");
    EXPECT_TRUE(request->picture().empty());
  }
}

TEST_F(WebRequestTest, ReleaseStopsARunningRequest) {
  WebRequestPtr request = WebRequest::GetText(server_.Url("/slow"));
  // One poll gets the transfer going; the stalled handler keeps it from finishing before Release.
  WebClient::Poll();
  EXPECT_FALSE(request->isDone());
  request->Release();
  EXPECT_TRUE(request->isDone());
  // The client must drop the request within Release itself, as no further Poll runs here.
  EXPECT_EQ(WebClient::RunningCount(), 0u);
}

namespace {
// Waits for a post the way game code does, from a routine of a component.
class Poster : public Component {
 public:
  // The url must be set before Start runs, because Send reads it when it creates the request.
  std::string url, answer;
  bool finished = false;
  void Start() override { StartRoutine(Send()); }
  Routine Send() {
    WebForm form;
    form.AddField("name", "routine");
    WebRequestPtr request = WebRequest::Post(url, form);
    co_await WaitRequest(request);
    // The answer is copied out before Release, which lets go of the request's results.
    answer = request->text();
    finished = true;
    request->Release();
  }
};
}  // namespace

TEST_F(WebRequestTest, ARoutineWaitsForARequestWhileFramesRun) {
  World world;
  Poster* poster = GameObject::Create("Poster")->AddComponent<Poster>();
  poster->url = server_.Url("/form");
  auto until = std::chrono::steady_clock::now() + 5s;
  int frames = 0;
  // Nothing here polls the client, so the frames themselves must carry the transfer forward and
  // resume the routine.
  while (!poster->finished && std::chrono::steady_clock::now() < until) {
    world.Frame(1.0f / 60);
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(poster->finished);
  EXPECT_EQ(poster->answer, "Done");
  EXPECT_GT(frames, 1) << "the post did not block the frame";
}

namespace {
// Game code inside a system's phase (a trigger callback during the physics step) starts a request.
class StartsARequest : public WorldSystem {
 public:
  std::string url;
  WebRequestPtr request;
  void PhysicsStep(float) override {
    // The pointer stays set after the first step, so later steps do not start a second request.
    if (!request) request = WebRequest::GetText(url);
  }
};
}  // namespace

TEST_F(WebRequestTest, ARequestStartedInsideASystemPhaseCompletes) {
  World world;
  auto& starter = world.AddSystem<StartsARequest>();
  world.AddSystem<WorldSystem>();  // a system after it in the same phase
  starter.url = server_.Url("/missing");
  auto until = std::chrono::steady_clock::now() + 5s;
  // The pointer is tested first because it stays empty until a frame has run a physics step.
  while (!(starter.request && starter.request->isDone()) &&
         std::chrono::steady_clock::now() < until) {
    world.Frame(1.0f / 30);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(starter.request);
  // The status proves that the server was reached, so the request did not merely end early with
  // some other error.
  EXPECT_EQ(starter.request->error(), "HTTP 404");
}
