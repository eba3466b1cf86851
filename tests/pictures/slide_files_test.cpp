// The six slide files as the lesson viewer carries them: every marker segment, the coding of
// each slide, and the same reading from libjpeg's own djpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "jpeg_markers.h"
#include "jpeg_picture.h"
#include "picture_files.h"

namespace {

constexpr std::uint8_t kSOI = 0xD8, kEOI = 0xD9, kAPP0 = 0xE0, kDQT = 0xDB, kDHT = 0xC4,
                       kSOS = 0xDA, kSOF0 = 0xC0, kSOF2 = 0xC2, kDRI = 0xDD, kCOM = 0xFE;

// The zig-zag order of the 64 coefficients: entry i is the natural (row-major) index of the i-th.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// One test parameter: `progressive` selects the expected frame marker and scan list, `quality` the
// quantisation tables to compare with.
struct SlideCoding {
  int index;
  bool progressive;
  int quality;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the slide in its messages
// instead of dumping the struct's bytes.
void PrintTo(const SlideCoding& slide, std::ostream* out) { *out << "slide " << slide.index; }

constexpr SlideCoding kSlides[] = {{0, true, 65}, {1, true, 65}, {2, true, 65},
                                   {3, true, 65}, {4, true, 65}, {5, false, 90}};

// libjpeg's simple progression for YCbCr: components, Ss, Se, Ah, Al.
struct ScanScript {
  std::vector<int> components;
  // Coefficients ss to se in zig-zag order, sent down to bit al. An ah of 0 marks a first pass;
  // otherwise the scan refines what was sent down to bit ah.
  int ss, se, ah, al;
};
// The order counts, as scan i of the file is compared with entry i. Luma AC, for example, comes as
// 1 to 5 and 6 to 63 without the two lowest bits, then al goes from 2 to 1 and at last to 0.
const std::vector<ScanScript> kSimpleProgression = {
    {{1, 2, 3}, 0, 0, 0, 1}, {{1}, 1, 5, 0, 2},  {{3}, 1, 63, 0, 1},      {{2}, 1, 63, 0, 1},
    {{1}, 6, 63, 0, 2},      {{1}, 1, 63, 2, 1}, {{1, 2, 3}, 0, 0, 1, 0}, {{3}, 1, 63, 1, 0},
    {{2}, 1, 63, 1, 0},      {{1}, 1, 63, 1, 0}};

// What libjpeg itself sets up for a colour picture at `quality`: the two quantisation tables in
// zig-zag order and the example Huffman tables of Annex K.
struct LibjpegDefaults {
  std::array<std::array<int, 64>, 2> quant{};
  std::vector<JpegHuffmanTable> huffman;  // DC 0, AC 0, DC 1, AC 1
};

// `base` must stay the first member: libjpeg hands back a pointer to it, which the error handler
// casts to the whole struct.
struct ErrorJump {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Sets up a compressor only to copy its tables and never starts compressing. On a libjpeg error it
// records a test failure and returns the tables empty.
LibjpegDefaults Defaults(int quality) {
  LibjpegDefaults out;
  jpeg_compress_struct cinfo{};
  ErrorJump errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  // libjpeg's own error_exit ends the process, and a replacement must not return to the library,
  // hence the jump.
  errors.base.error_exit = [](j_common_ptr c) {
    std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1);
  };
  // The jump target has to be set before the first libjpeg call that can fail. Because cinfo
  // starts zeroed, destroying it is valid even if creation did not finish.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    ADD_FAILURE() << "libjpeg could not set up a compressor";
    return out;
  }
  jpeg_create_compress(&cinfo);
  // jpeg_set_defaults reads the input colour space, so it must be set first; RGB input leads to
  // YCbCr with two sets of tables.
  cinfo.in_color_space = JCS_RGB;
  cinfo.input_components = 3;
  jpeg_set_defaults(&cinfo);
  // TRUE limits the entries to 255, so that they fit the 8-bit tables the slides are expected to
  // hold.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // quantval is in natural order while the file's tables are in zig-zag order: entry 2 here comes
  // from quantval[8].
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < 64; ++i) out.quant[t][i] = cinfo.quant_tbl_ptrs[t]->quantval[kZigzag[i]];
  for (int id = 0; id < 2; ++id) {
    for (int table_class = 0; table_class < 2; ++table_class) {
      const JHUFF_TBL* table =
          table_class == 0 ? cinfo.dc_huff_tbl_ptrs[id] : cinfo.ac_huff_tbl_ptrs[id];
      JpegHuffmanTable copy{table_class, id, {}, {}};
      int total = 0;
      // bits[0] is unused in libjpeg, so the count of codes of length l + 1 is at bits[l + 1]. The
      // total tells how much of huffval is filled.
      for (int l = 0; l < 16; ++l) total += copy.counts[l] = table->bits[l + 1];
      copy.values.assign(table->huffval, table->huffval + total);
      out.huffman.push_back(copy);
    }
  }
  jpeg_destroy_compress(&cinfo);
  return out;
}

class Slide : public ::testing::TestWithParam<SlideCoding> {
 protected:
  // Walks the file anew on each call; a malformed slide throws here and fails the test that asked.
  std::vector<JpegSegment> Segments() const { return WalkJpeg(::SlideFile(GetParam().index)); }
};

TEST_P(Slide, HoldsOnlyTheSegmentsOfAPlainJfifFile) {
  const auto segments = Segments();
  // Keeps front(), back() and segments[1] below within the vector.
  ASSERT_GE(segments.size(), 4u);
  EXPECT_EQ(segments.front().marker, kSOI);
  EXPECT_EQ(segments.back().marker, kEOI);
  ASSERT_EQ(segments[1].marker, kAPP0) << "the JFIF segment comes first";
  // Fourteen bytes: the name with its zero, version 1 and 1, unit 0, two 16-bit densities of 1,
  // and a 0 × 0 thumbnail.
  const std::vector<std::uint8_t> jfif = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  EXPECT_EQ(segments[1].payload, jfif) << "JFIF 1.01, no density unit, 1 × 1, no thumbnail";
  for (std::size_t i = 2; i < segments.size(); ++i) {
    const std::uint8_t m = segments[i].marker;
    EXPECT_FALSE(m >= 0xE0 && m <= 0xEF)
        << "another application segment, 0xFF" << std::hex << int(m);
    EXPECT_NE(m, kCOM) << "a comment";
    EXPECT_NE(m, kDRI) << "a restart interval";
    EXPECT_FALSE(m >= 0xD0 && m <= 0xD7) << "a restart marker";
  }
}

TEST_P(Slide, FrameIsEightBitYCbCr420OfTheSlideSize) {
  const auto segments = Segments();
  std::vector<JpegSegment> frames;
  // Frame headers share the range 0xC0 to 0xCF with three markers that are not frames: 0xC4, 0xC8
  // and 0xCC. Any other kind of frame is collected too, so it fails the checks below and doesn't
  // go unnoticed.
  for (const auto& s : segments)
    if (s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != kDHT && s.marker != 0xC8 &&
        s.marker != 0xCC)
      frames.push_back(s);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].marker, GetParam().progressive ? kSOF2 : kSOF0);
  // Height precedes width, high byte first: 595 is 2, 83 and 1055 is 4, 31. A sampling byte of
  // 0x22 means 2 across and 2 down.
  const std::vector<std::uint8_t> expected = {
      8, 595 >> 8, 595 & 255, 1055 >> 8, 1055 & 255, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  EXPECT_EQ(frames[0].payload, expected)
      << "8-bit, 1055 × 595, Y (1) 2 × 2 on table 0, Cb (2) and Cr (3) 1 × 1 on table 1";

  // The decoder has to report the same picture as the raw header bytes.
  const JpegPicture picture(::SlideFile(GetParam().index));
  EXPECT_EQ(picture.width(), 1055);
  EXPECT_EQ(picture.height(), 595);
  EXPECT_FALSE(picture.greyscale());
  EXPECT_EQ(picture.progressive(), GetParam().progressive);
}

TEST_P(Slide, QuantisationTablesAreLibjpegsAtTheSlidesQuality) {
  const LibjpegDefaults defaults = Defaults(GetParam().quality);
  std::map<int, JpegQuantTable> tables;
  // Tables are gathered by id over all DQT segments, so it makes no difference whether they share
  // one segment or have one each.
  for (const auto& s : Segments()) {
    if (s.marker != kDQT) continue;
    for (const auto& t : QuantTables(s)) {
      EXPECT_TRUE(tables.emplace(t.id, t).second) << "table " << t.id << " twice";
    }
  }
  ASSERT_EQ(tables.size(), 2u);
  for (int id = 0; id < 2; ++id) {
    // Without this check, tables[id] would quietly insert a blank table for a missing id.
    ASSERT_TRUE(tables.contains(id));
    EXPECT_EQ(tables[id].precision, 0);
    EXPECT_EQ(tables[id].zigzag, defaults.quant[id]) << "table " << id;
  }
}

TEST_P(Slide, ScansFollowTheCodingWithTheirHuffmanTablesAhead) {
  const auto segments = Segments();
  std::vector<JpegScan> scans;
  std::vector<std::set<std::pair<int, int>>> tables_before;  // (class, id) sent since the last scan
  std::vector<JpegHuffmanTable> sent;
  // Filled by DHT segments and emptied at every scan header, so tables_before[i] holds just what
  // was sent between scan i - 1 and scan i.
  std::set<std::pair<int, int>> pending;
  for (const auto& s : segments) {
    if (s.marker == kDHT) {
      for (const auto& t : HuffmanTables(s)) {
        EXPECT_TRUE(pending.emplace(t.table_class, t.id).second)
            << "a table sent twice before one scan";
        sent.push_back(t);
      }
    }
    if (s.marker == kSOS) {
      scans.push_back(Scan(s));
      tables_before.push_back(pending);
      pending.clear();
    }
  }
  // Anything left over was sent but has no scan after it to use it.
  EXPECT_TRUE(pending.empty()) << "tables after the last scan";

  const LibjpegDefaults defaults = Defaults(GetParam().quality);
  if (!GetParam().progressive) {
    ASSERT_EQ(scans.size(), 1u);
    const JpegScan& scan = scans[0];
    ASSERT_EQ(scan.components.size(), 3u) << "one interleaved scan";
    EXPECT_EQ(scan.ss, 0);
    EXPECT_EQ(scan.se, 63);
    EXPECT_EQ(scan.ah, 0);
    EXPECT_EQ(scan.al, 0);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(scan.components[c].id, c + 1);
      EXPECT_EQ(scan.components[c].dc_table, c == 0 ? 0 : 1);
      EXPECT_EQ(scan.components[c].ac_table, c == 0 ? 0 : 1);
    }
    ASSERT_EQ(sent.size(), 4u);
    // Looks tables up by class and id, because their order in the file is not what is tested; the
    // comparison then covers counts and values.
    for (const JpegHuffmanTable& example : defaults.huffman) {
      const auto match = std::find_if(sent.begin(), sent.end(), [&](const JpegHuffmanTable& t) {
        return t.table_class == example.table_class && t.id == example.id;
      });
      ASSERT_NE(match, sent.end());
      EXPECT_EQ(*match, example) << "the Annex K example table, class " << example.table_class
                                 << " id " << example.id;
    }
    return;
  }

  // Equal lengths make it valid to index kSimpleProgression and tables_before with the same i
  // below.
  ASSERT_EQ(scans.size(), kSimpleProgression.size());
  for (std::size_t i = 0; i < scans.size(); ++i) {
    const JpegScan& scan = scans[i];
    const ScanScript& script = kSimpleProgression[i];
    std::vector<int> ids;
    std::set<std::pair<int, int>> used;
    for (const auto& c : scan.components) {
      ids.push_back(c.id);
      // Luma, component 1, uses the tables with id 0; both chroma components share those with id
      // 1.
      const int table = c.id == 1 ? 0 : 1;
      // Only a first DC pass is Huffman-coded; refining DC sends plain bits. So scan 0 needs DC
      // tables 0 and 1, while scan 6, with ah = 1, must have no table ahead of it.
      if (scan.ss == 0 && scan.ah == 0) {
        EXPECT_EQ(c.dc_table, table) << "scan " << i;
        used.emplace(0, table);
      }
      // AC scans need their table in refining passes as well, so ah plays no part here.
      if (scan.se > 0) {
        EXPECT_EQ(c.ac_table, table) << "scan " << i;
        used.emplace(1, table);
      }
    }
    EXPECT_EQ(ids, script.components) << "scan " << i;
    EXPECT_EQ(scan.ss, script.ss) << "scan " << i;
    EXPECT_EQ(scan.se, script.se) << "scan " << i;
    EXPECT_EQ(scan.ah, script.ah) << "scan " << i;
    EXPECT_EQ(scan.al, script.al) << "scan " << i;
    EXPECT_EQ(tables_before[i], used)
        << "scan " << i << " gets exactly the tables it uses, just ahead";
  }
  // Tables made for the file: some differ from the example tables that a baseline file would use.
  const bool all_examples = std::all_of(sent.begin(), sent.end(), [&](const JpegHuffmanTable& t) {
    return std::find(defaults.huffman.begin(), defaults.huffman.end(), t) != defaults.huffman.end();
  });
  EXPECT_FALSE(all_examples);
}

// djpeg's trace of the markers, as lines with runs of spaces folded, from "Start of Image" on.
std::vector<std::string> DjpegTrace(const std::string& path) {
  // Giving -verbose twice raises the trace level enough to print table contents too. The trace
  // goes to standard error, which RunCommand captures, while the decoded picture goes to
  // /dev/null.
  int code = 0;
  const std::string out =
      RunCommand(DJPEG_PROGRAM " -verbose -verbose -outfile /dev/null '" + path + "'", &code);
  EXPECT_EQ(code, 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    // Splitting into words drops the padding djpeg uses to align numbers: "  16  11" becomes "16
    // 11", the form Row produces.
    std::istringstream words(line);
    std::string folded, word;
    while (words >> word) folded += (folded.empty() ? "" : " ") + word;
    if (folded == "Start of Image") started = true;
    if (started && !folded.empty()) lines.push_back(folded);
  }
  return lines;
}

// Single spaces between the numbers and none at the ends, to equal a folded djpeg line.
std::string Row(const int* values, int n) {
  std::string row;
  for (int i = 0; i < n; ++i) row += (i ? " " : "") + std::to_string(values[i]);
  return row;
}

// The same trace written from our own walk.
std::vector<std::string> TraceFromWalk(const std::vector<JpegSegment>& segments) {
  std::vector<std::string> lines;
  char buffer[160];
  for (const auto& s : segments) {
    const auto& p = s.payload;
    switch (s.marker) {
      case kSOI:
        lines.push_back("Start of Image");
        break;
      case kEOI:
        lines.push_back("End Of Image");
        break;
      case kAPP0:
        // Bytes 0 to 4 are the name, 5 and 6 the version, 7 the unit, 8 to 11 the densities. The
        // slides' segment gives "version 1.01, density 1x1 0".
        std::snprintf(buffer, sizeof buffer, "JFIF APP0 marker: version %d.%02d, density %dx%d %d",
                      p[5], p[6], (p[8] << 8) | p[9], (p[10] << 8) | p[11], p[7]);
        lines.push_back(buffer);
        break;
      case kDQT:
        for (const auto& t : QuantTables(s)) {
          lines.push_back("Define Quantization Table " + std::to_string(t.id) + " precision " +
                          std::to_string(t.precision));
          // djpeg prints the table in natural order, eight to a row, so the zig-zag order is
          // undone first: entry 2 goes to natural[8], the start of the second row.
          int natural[64];
          for (int i = 0; i < 64; ++i) natural[kZigzag[i]] = t.zigzag[i];
          for (int r = 0; r < 8; ++r) lines.push_back(Row(natural + 8 * r, 8));
        }
        break;
      case kSOF0:
      case kSOF2:
        // The payload is precision, height, width and component count, then three bytes per
        // component from offset 6. The bytes 1, 0x22, 0 become "Component 1: 2hx2v q=0".
        std::snprintf(buffer, sizeof buffer,
                      "Start Of Frame 0x%02x: width=%d, height=%d, components=%d", s.marker,
                      (p[3] << 8) | p[4], (p[1] << 8) | p[2], p[5]);
        lines.push_back(buffer);
        for (int c = 0; c < p[5]; ++c) {
          std::snprintf(buffer, sizeof buffer, "Component %d: %dhx%dv q=%d", p[6 + 3 * c],
                        p[7 + 3 * c] >> 4, p[7 + 3 * c] & 15, p[8 + 3 * c]);
          lines.push_back(buffer);
        }
        break;
      case kDHT:
        for (const auto& t : HuffmanTables(s)) {
          // Puts class and id back into the byte they came from: AC table 1 is 0x11. The sixteen
          // counts follow in two rows of eight, as djpeg prints them; the values are not part of
          // the trace.
          std::snprintf(buffer, sizeof buffer, "Define Huffman Table 0x%02x",
                        (t.table_class << 4) | t.id);
          lines.push_back(buffer);
          lines.push_back(Row(t.counts.data(), 8));
          lines.push_back(Row(t.counts.data() + 8, 8));
        }
        break;
      case kSOS: {
        const JpegScan scan = Scan(s);
        lines.push_back("Start Of Scan: " + std::to_string(scan.components.size()) + " components");
        for (const auto& c : scan.components) {
          std::snprintf(buffer, sizeof buffer, "Component %d: dc=%d ac=%d", c.id, c.dc_table,
                        c.ac_table);
          lines.push_back(buffer);
        }
        std::snprintf(buffer, sizeof buffer, "Ss=%d, Se=%d, Ah=%d, Al=%d", scan.ss, scan.se,
                      scan.ah, scan.al);
        lines.push_back(buffer);
        break;
      }
      default:
        // Leaves a visible line for a marker without a case, so that it shows up in the comparison
        // and isn't dropped.
        std::snprintf(buffer, sizeof buffer, "unexpected marker 0x%02x", s.marker);
        lines.push_back(buffer);
    }
  }
  return lines;
}

// Compares the two lists whole, so a missing, extra or reordered line fails as well as a wrong
// number.
TEST_P(Slide, DjpegReadsTheSameMarkersAsOurWalk) {
  // Both read the file on disk.
  const std::string path = SlidePath(GetParam().index);
  const std::vector<std::uint8_t> file = ReadFile(path);
  ASSERT_FALSE(file.empty()) << path;
  EXPECT_EQ(DjpegTrace(path), TraceFromWalk(WalkJpeg(file))) << path;
}

// The suffix has to be unique and made of letters, digits or underscores; slide 5 becomes "Slide5"
// in the test's name.
INSTANTIATE_TEST_SUITE_P(Slides, Slide, ::testing::ValuesIn(kSlides), [](const auto& info) {
  return "Slide" + std::to_string(info.param.index);
});

}  // namespace
