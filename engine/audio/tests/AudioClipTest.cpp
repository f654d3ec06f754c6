// Sound clips: WAV of every supported layout, Ogg Vorbis, lengths, and bad input refused with a log.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDecode.h"
#include "engine/audio/tests/ToneOgg.h"
#include "engine/data/Content.h"
#include "engine/data/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::AudioClip;
using Bytes = std::vector<std::uint8_t>;

// Builds small WAV files in memory and checks that they, and a sample Ogg tone, decode to the
// expected samples and lengths or fail with the expected text. Put16 and Put32 write numbers
// lowest byte first, as RIFF needs, whatever the host's byte order; Wav assembles them into a file
// as a WavSpec describes. Bad files are mostly good ones with a wrong field, a cut or a flipped
// byte. The last fixture writes such files into a temporary content folder and loads them through
// Resources.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The defaults describe 16-bit mono PCM at 8 kHz. The case tables fill this by position, as in {3,
// 1, 8000, 32}, so reordering the fields would silently change them.
struct WavSpec {
  int format = 1;  // 1 PCM, 3 float
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  bool extensible = false;
  int blockAlign = -1;  // −1: the right value
};

// A RIFF WAVE file with a junk chunk before the format, as real writers produce.
Bytes Wav(const WavSpec& s, const Bytes& samples) {
  Bytes fmt;
  // 0xFFFE marks the extensible layout; the real format code then follows in the extension below.
  Put16(fmt, static_cast<std::uint16_t>(s.extensible ? 0xFFFE : s.format));
  Put16(fmt, static_cast<std::uint16_t>(s.channels));
  Put32(fmt, static_cast<std::uint32_t>(s.rate));
  // Stereo at 16 bits gives 4 bytes per frame. A value set in the spec is written even when wrong,
  // which is how the badBlock case is made.
  int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
  Put32(fmt, static_cast<std::uint32_t>(s.rate * align));
  Put16(fmt, static_cast<std::uint16_t>(align));
  Put16(fmt, static_cast<std::uint16_t>(s.bits));
  if (s.extensible) {
    // The extension is 22 bytes: 2 for the valid bits, 4 for the speaker mask and 16 for the
    // format identifier, whose first two bytes carry the format code.
    Put16(fmt, 22);
    Put16(fmt, static_cast<std::uint16_t>(s.bits));
    Put32(fmt, 0);
    Put16(fmt, static_cast<std::uint16_t>(s.format));
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  Bytes body = {'W', 'A', 'V', 'E', 'J', 'U', 'N', 'K'};
  // The size field says 3 although 4 bytes follow, since RIFF does not count the padding. A reader
  // that skips just 3 would miss the format chunk.
  Put32(body, 3);
  body.insert(body.end(), {1, 2, 3, 0});  // odd size, padded
  body.insert(body.end(), {'f', 'm', 't', ' '});
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body.insert(body.end(), fmt.begin(), fmt.end());
  body.insert(body.end(), {'d', 'a', 't', 'a'});
  Put32(body, static_cast<std::uint32_t>(samples.size()));
  body.insert(body.end(), samples.begin(), samples.end());
  Bytes file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after itself, starting with the WAVE tag.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes FloatBytes(std::initializer_list<float> values) {
  Bytes b;
  for (float f : values) {
    std::uint32_t u;
    // Copies the bit pattern; reading a float through an integer pointer would break the aliasing
    // rules.
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

// One accepted layout. The name becomes part of the test's name, so it must be unique in its table
// and hold only letters, digits or underscores.
struct DecodeCase {
  const char* name;
  WavSpec format;
  Bytes samples;
  std::vector<float> expected;  // interleaved
};

class WavDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecodeTest, ReadsEverySupportedLayout) {
  const DecodeCase& c = GetParam();
  engine::DecodedAudio out;
  std::string error;
  Bytes file = Wav(c.format, c.samples);
  ASSERT_TRUE(engine::DecodeWav(file.data(), file.size(), out, error)) << c.name << ": " << error;
  EXPECT_EQ(out.channels, c.format.channels);
  EXPECT_EQ(out.frequency, c.format.rate);
  // Must stop the test on a mismatch, because the loop below indexes the decoded samples by the
  // expected count.
  ASSERT_EQ(out.samples.size(), c.expected.size()) << c.name;
  for (std::size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_NEAR(out.samples[i], c.expected[i], 1e-6f) << c.name << " #" << i;
}

// 8-bit samples are unsigned with 128 as silence, so 0 gives -1 and 255 gives 127/128. The wider
// ones are signed: 0x4000 is 16384 / 32768 = 0.5, and 0xC000 is -0.5. The float -2 is expected to
// be clamped to -1. In the last case five bytes hold one 4-byte stereo frame and a stray byte,
// which is dropped.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavDecodeTest,
    ::testing::Values(
        DecodeCase{"pcm8", {1, 1, 8000, 8}, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}},
        DecodeCase{"pcm16",
                   {1, 1, 8000, 16},
                   {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F},
                   {-1.0f, 0.0f, 32767.0f / 32768.0f}},
        DecodeCase{"pcm16stereo", {1, 2, 44100, 16}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        DecodeCase{"pcm24", {1, 1, 8000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        DecodeCase{"pcm32", {1, 1, 8000, 32}, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        DecodeCase{"float", {3, 1, 8000, 32}, FloatBytes({0.25f, -2.0f}), {0.25f, -1.0f}},
        DecodeCase{"extensible", {1, 1, 8000, 16, true}, {0x00, 0x40}, {0.5f}},
        DecodeCase{"partialFrameDropped", {1, 2, 8000, 16}, {0x00, 0x40, 0x00, 0x40, 0x00}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// `reason` is only the middle of the message; the test adds the prefix with the clip's name and
// the full stop.
struct BadCase {
  const char* name;
  Bytes file;
  const char* reason;
};

// Takes its parameter through WithParamInterface because EngineTest already brings in the gtest
// base class, and TestWithParam would add a second one.
class BadAudioTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadAudioTest, IsRefusedWithAClearLog) {
  const BadCase& c = GetParam();
  EXPECT_EQ(AudioClip::FromBytes("clip", c.file), nullptr);
  // Compares the whole list of errors, so a second message for the same file fails too.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{std::string("AudioClip: cannot decode 'clip': ") + c.reason + "."});
}

// One byte of the first Ogg page changed, its checksum left as it was.
Bytes Flipped(Bytes b, std::size_t at) {
  // XOR with a nonzero value always changes the byte, whatever it held.
  b[at] ^= 0x5A;
  return b;
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// The format chunk's content spans bytes 32 to 47 of a plain file from Wav. Cutting at 40 leaves
// half of it, and cutting at 48 ends the file just before the data chunk. In the Ogg cases byte 4
// is the version field right after the OggS mark, so the page itself is not accepted, while byte
// 40 lies beyond the 27-byte fixed header and the change shows only in the checksum.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAudioTest,
    ::testing::Values(
        BadCase{"empty", {}, "neither a WAV nor an Ogg Vorbis file"},
        BadCase{"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg Vorbis file"},
        BadCase{"riffNotWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        BadCase{"truncatedFormat", Truncated(Wav({}, {0, 0}), 40), "format chunk is truncated"},
        BadCase{"noData", Truncated(Wav({}, {}), 48), "no data chunk"},
        BadCase{"compressed", Wav({2, 1, 8000, 4}, {0, 0}), "unsupported sample format 2"},
        BadCase{"noChannels", Wav({1, 0, 8000, 16}, {0, 0}), "unsupported channel count 0"},
        BadCase{"zeroRate", Wav({1, 1, 0, 16}, {0, 0}), "unsupported sample rate 0"},
        BadCase{"oddBits", Wav({1, 1, 8000, 12}, {0, 0}), "unsupported sample size of 12 bits"},
        BadCase{"badBlock", Wav({1, 2, 8000, 16, false, 2}, {0, 0}), "block size does not match the format"},
        BadCase{"brokenOgg", Truncated(engine::testdata::ToneOgg(), 200),
                "the Ogg Vorbis stream cannot be decoded"},
        // The system's Vorbis decoder trusts its input: damaged pages are refused before it reads them.
        BadCase{"damagedOggHeader", Flipped(engine::testdata::ToneOgg(), 40),
                "the Ogg page at byte 0 fails its checksum"},
        BadCase{"notAPage", Flipped(engine::testdata::ToneOgg(), 4), "the Ogg stream is damaged at byte 0"}),
    [](const auto& info) { return std::string(info.param.name); });

class AudioClipTest : public engine::testing::EngineTest {};

TEST_F(AudioClipTest, OggDecodesToItsLength) {
  AudioClip* clip = AudioClip::FromBytes("tone", engine::testdata::ToneOgg());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  float peak = 0.0f;
  for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
  // Vorbis is lossy, so the peak of about 0.366 is only matched loosely.
  EXPECT_NEAR(peak, 12000.0f / 32768.0f, 0.05f);
}

TEST_F(AudioClipTest, AnOggCutShortOrDamagedLaterKeepsItsWholePages) {
  engine::DecodedAudio whole, cut;
  std::string error;
  const Bytes tone = engine::testdata::ToneOgg();
  ASSERT_TRUE(engine::DecodeAudio(tone, whole, error)) << error;
  // Damage the last byte (inside the last page): the pages before it still decode.
  Bytes damaged = tone;
  damaged.back() ^= 0x5A;
  ASSERT_TRUE(engine::DecodeAudio(damaged, cut, error)) << error;
  // An upper bound, since how many frames the lost page held depends on the encoding.
  EXPECT_LE(cut.frames(), whole.frames());
  EXPECT_EQ(cut.channels, whole.channels);
}

TEST_F(AudioClipTest, LengthIsSamplesOverFrequency) {
  AudioClip* clip = AudioClip::Create("beep", 22050, 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  // 22050 frames of two channels make 44100 values, while the length counts frames: 22050 / 44100
  // = 0.5 s.
  EXPECT_EQ(clip->data().size(), 44100u);
  // The offset counts frames, so 22049 is the last one and two values just fill it; the third
  // value in the next call has no room.
  EXPECT_TRUE(clip->SetData({0.5f, -0.5f}, 22049));
  EXPECT_FALSE(clip->SetData({0.5f, -0.5f, 0.1f}, 22049));
  std::vector<float> out(2);
  EXPECT_TRUE(clip->GetData(out, 22049));
  // Still the pair from the accepted call, so the refused one left this frame alone.
  EXPECT_EQ(out, (std::vector<float>{0.5f, -0.5f}));
  EXPECT_EQ(AudioClip::Create("bad", 0, 1, 44100), nullptr);
  EXPECT_EQ(Problems(), "AudioClip: cannot create 'bad' with 0 samples, 1 channels at 44100 Hz.\n");
}

TEST_F(AudioClipTest, ContentPathsCannotLeaveTheFolder) {
  // The two paths fail for different reasons, the first for its shape and the second for a missing
  // file, and the log must list them in call order.
  EXPECT_EQ(AudioClip::LoadFromContent("../secret.wav"), nullptr);
  EXPECT_EQ(AudioClip::LoadFromContent("sounds/missing.ogg"), nullptr);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "AudioClip: refused to load '../secret.wav': path climbs out of the content folder.",
                "AudioClip: no sound file at 'sounds/missing.ogg'."}));
}

// Sound files among the resources load as clips by path, like any other resource; a broken one is one
// error naming the file, and loading goes on.
class ResourceClipTest : public engine::testing::EngineTest {
 protected:
  // Read while the fixture is constructed, before SetUp moves the root, so TearDown can put it
  // back.
  std::filesystem::path previous = engine::Content::root();
  // A folder of each test's own: the cases run side by side as separate processes.
  std::filesystem::path folder = temp.path() / "content";
  void Write(const std::string& relative, const Bytes& bytes) {
    const auto path = folder / "resources" / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // Write returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void SetUp() override {
    std::filesystem::remove_all(folder);
    Write("sounds/Beep.wav", Wav(WavSpec{}, Bytes(8000 * 2, 0)));  // one second of 16-bit silence at 8 kHz
    Write("sounds/Tone.ogg", engine::testdata::ToneOgg());
    Write("sounds/Broken.wav", Bytes{'R', 'I', 'F', 'F', 1, 2, 3});
    // Switched only once all three files are written.
    engine::Content::SetRoot(folder);
  }
  void TearDown() override {
    // The root is restored before the folder it points to is deleted.
    engine::Content::SetRoot(previous);
    std::filesystem::remove_all(folder);
  }
};

TEST_F(ResourceClipTest, WavAndOggLoadByPathAndAreShared) {
  engine::Ref<AudioClip> beep = engine::Resources::Load<AudioClip>("sounds/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "Beep");
  EXPECT_EQ(beep->channels(), 1);
  EXPECT_FLOAT_EQ(beep->length(), 1.0f);
  // `beep` still holds the first clip, so an equal pointer means the same object, found with or
  // without the extension.
  EXPECT_EQ(engine::Resources::Load<AudioClip>("sounds/Beep.wav").get(), beep.get()) << "loaded once";
  engine::Ref<AudioClip> tone = engine::Resources::Load<AudioClip>("sounds/Tone");
  ASSERT_TRUE(tone);
  EXPECT_GT(tone->length(), 0.0f);
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST_F(ResourceClipTest, ABrokenFileIsOneErrorAndNoClip) {
  EXPECT_FALSE(engine::Resources::Load<AudioClip>("sounds/Broken"));
  const auto errors = log->Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Matches only part of the text, leaving room for whatever else the message holds.
  EXPECT_NE(errors[0].find("resources/sounds/Broken.wav: not a sound clip"), std::string::npos) << errors[0];
  EXPECT_TRUE(engine::Resources::Load<AudioClip>("sounds/Beep")) << "other clips still load";
}

}  // namespace
