// GIF parsing block by block with giflib's sequential reader, fed from memory.
//
// Rules for data the GIF89a standard leaves open or that giflib would accept silently:
// - The signature must be "GIF87a" or "GIF89a".
// - The LZW minimum code size of every frame must be 2 to 8.
// - A graphic control extension must hold one 4-byte block; it applies to the next image (a plain
//   text extension consumes it too). A transparent index outside the frame's table means no
//   transparent colour.
// - The first frame needs a colour table (its own, else the global one), a non-zero size of at most
//   kMaxFramePixels, and every pixel's index inside that table: an index with no colour is an
//   error, never clamped, so every decoded pixel names a palette entry.
// - The file must end with its trailer; bytes after the trailer are ignored.
// - Several comment extensions are joined with a line feed.
#include "gif_picture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "decode_error.h"

namespace {

constexpr std::size_t kMaxFramePixels = std::size_t{1} << 26;
constexpr int kMinLzwCodeSize = 2;
constexpr int kMaxLzwCodeSize = 8;

// giflib's input: hands out the span's bytes, never reading past its end.
struct SpanReader {
  std::span<const std::uint8_t> data;
  std::size_t position = 0;
  bool ran_out = false;
};

int ReadFromSpan(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<SpanReader*>(gif->UserData);
  if (length <= 0) return 0;
  const std::size_t wanted = static_cast<std::size_t>(length);
  const std::size_t given = std::min(wanted, reader->data.size() - reader->position);
  std::memcpy(buffer, reader->data.data() + reader->position, given);
  if (given < wanted) {
    // A short read is an error to giflib; zeroing the rest keeps a caller that ignores it defined.
    std::memset(buffer + given, 0, wanted - given);
    reader->ran_out = true;
  }
  reader->position += given;
  return static_cast<int>(given);
}

// Closes the giflib handle on every path.
class GifHandle {
 public:
  explicit GifHandle(GifFileType* gif) : gif_(gif) {}
  GifHandle(const GifHandle&) = delete;
  GifHandle& operator=(const GifHandle&) = delete;
  ~GifHandle() { DGifCloseFile(gif_, nullptr); }
  GifFileType* get() const { return gif_; }

 private:
  GifFileType* gif_;
};

[[noreturn]] void Fail(const std::string& what) { throw DecodeError("GIF: " + what); }

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

// The version bytes as text, with anything unprintable shown as a hex escape.
std::string Printable(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '"') {
      text += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text;
}

// Turns a failure giflib reported while reading `where` into a DecodeError.
[[noreturn]] void FailFromGiflib(const SpanReader& reader, int code, const std::string& where) {
  const char* text = code != D_GIF_SUCCEEDED ? GifErrorString(code) : nullptr;
  const std::string reason = text ? text : "the data are corrupt";
  if (reader.ran_out) {
    Fail("the file ends too early, in " + where + " (after " + std::to_string(reader.data.size()) +
         " bytes)");
  }
  Fail(where + ": " + reason + " (near byte " + std::to_string(reader.position) + ")");
}

struct ControlBlock {
  int delay_ms = 0;
  int disposal_method = 0;
  bool user_input = false;
  bool transparent_flag = false;
  int transparent_index = 0;
};

std::vector<Rgb> Colours(const ColorMapObject* map) {
  std::vector<Rgb> colours;
  if (map == nullptr) return colours;
  colours.reserve(static_cast<std::size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i) {
    const GifColorType& c = map->Colors[i];
    colours.push_back({c.Red, c.Green, c.Blue});
  }
  return colours;
}

// Rows of an interlaced image in the order they are stored: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> InterlacedRowOrder(int height) {
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  for (int pass = 0; pass < 4; ++pass) {
    for (int row = kStart[pass]; row < height; row += kStep[pass]) order.push_back(row);
  }
  return order;
}

class Parser {
 public:
  // Without `rows_for` the first frame's pixels go into its own bitmap; with it, into the rows it
  // gives for the frame's size.
  Parser(std::span<const std::uint8_t> file, GifPicture& picture, const GifRowsFor* rows_for)
      : reader_{file}, picture_(picture), rows_for_(rows_for) {}

  void Run();

 private:
  void CheckSignature() const;
  void ReadScreen(GifFileType* gif);
  void ReadExtension(GifFileType* gif);
  void ReadFrame(GifFileType* gif);
  void CheckLzwCodeSize(std::size_t frame_index) const;
  void DecodePixels(GifFileType* gif, GifFrame& frame, const std::vector<Rgb>& table);
  void SkipPixels(GifFileType* gif, std::size_t frame_index);
  std::string FrameName(std::size_t index) const { return "frame " + std::to_string(index); }

  SpanReader reader_;
  GifPicture& picture_;
  const GifRowsFor* rows_for_;
  std::optional<ControlBlock> pending_control_;
};

void Parser::Run() {
  CheckSignature();
  int error = D_GIF_SUCCEEDED;
  GifFileType* opened = DGifOpen(&reader_, ReadFromSpan, &error);
  if (opened == nullptr)
    FailFromGiflib(reader_, error, "the logical screen or global colour table");
  GifHandle gif(opened);
  ReadScreen(gif.get());

  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    const std::size_t at = reader_.position;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      if (gif.get()->Error == D_GIF_ERR_WRONG_RECORD) {
        Fail("unknown block introducer " + Hex(reader_.data[at]) + " at byte " +
             std::to_string(at) + ", expected an image, an extension or the trailer");
      }
      FailFromGiflib(reader_, gif.get()->Error,
                     "the place of the next block or the trailer, byte " + std::to_string(at));
    }
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      ReadFrame(gif.get());
    } else {
      ReadExtension(gif.get());
    }
  }
  if (picture_.frames.empty()) Fail("the file holds no image");
  picture_.current_frame = 0;
}

void Parser::CheckSignature() const {
  const auto data = reader_.data;
  if (data.empty()) Fail("the input is empty");
  static constexpr std::uint8_t kPrefix[] = {'G', 'I', 'F'};
  const std::size_t prefix_bytes = std::min<std::size_t>(data.size(), 3);
  if (!std::equal(data.begin(), data.begin() + prefix_bytes, kPrefix)) {
    Fail("not a GIF file: it starts with \"" + Printable(data.first(prefix_bytes)) +
         "\" instead of \"GIF\"");
  }
  if (data.size() < 6) Fail("the file ends too early, in the header");
  const std::string version(data.begin(), data.begin() + 6);
  if (version != GIF87_STAMP && version != GIF89_STAMP) {
    Fail("unknown version \"" + Printable(data.first(6)) + "\", expected GIF87a or GIF89a");
  }
}

void Parser::ReadScreen(GifFileType* gif) {
  picture_.version.assign(reader_.data.begin(), reader_.data.begin() + 6);
  picture_.screen_width = gif->SWidth;
  picture_.screen_height = gif->SHeight;
  picture_.colour_resolution = gif->SColorResolution;
  picture_.colour_table_sorted = gif->SColorMap != nullptr && gif->SColorMap->SortFlag;
  picture_.background_index = gif->SBackGroundColor;
  picture_.aspect_byte = gif->AspectByte;
  picture_.global_colours = Colours(gif->SColorMap);
}

void Parser::ReadExtension(GifFileType* gif) {
  const std::size_t at = reader_.position - 1;
  const std::string where = "the extension at byte " + std::to_string(at);
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
    FailFromGiflib(reader_, gif->Error, where);
  }
  std::vector<std::uint8_t> first_block;
  if (block != nullptr) first_block.assign(block + 1, block + 1 + block[0]);
  std::string text;
  while (block != nullptr) {
    if (code == COMMENT_EXT_FUNC_CODE) text.append(block + 1, block + 1 + block[0]);
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) FailFromGiflib(reader_, gif->Error, where);
  }

  switch (code) {
    case GRAPHICS_EXT_FUNC_CODE: {
      if (first_block.size() != 4) {
        Fail("the graphic control extension at byte " + std::to_string(at) + " holds " +
             std::to_string(first_block.size()) + " bytes instead of 4");
      }
      ControlBlock control;
      control.disposal_method = (first_block[0] >> 2) & 0x07;
      control.user_input = (first_block[0] & 0x02) != 0;
      control.transparent_flag = (first_block[0] & 0x01) != 0;
      control.delay_ms = (first_block[1] | (first_block[2] << 8)) * 10;
      control.transparent_index = first_block[3];
      pending_control_ = control;
      break;
    }
    case COMMENT_EXT_FUNC_CODE:
      if (!picture_.comment.empty()) picture_.comment += '\n';
      picture_.comment += text;
      break;
    case APPLICATION_EXT_FUNC_CODE:
      picture_.has_application_extension = true;
      break;
    case PLAINTEXT_EXT_FUNC_CODE:
      // A plain text block is a graphic of its own: the control block before it was its.
      pending_control_.reset();
      break;
    default:
      break;
  }
}

// giflib takes any code size up to 8 (and calls a larger one a read failure), so the byte is
// checked here, ahead of giflib, where the descriptor says it lies.
void Parser::CheckLzwCodeSize(std::size_t frame_index) const {
  const auto data = reader_.data;
  const std::size_t descriptor = reader_.position;
  if (descriptor + 9 > data.size()) return;  // giflib reports the truncation
  const std::uint8_t packed = data[descriptor + 8];
  const std::size_t local_table = (packed & 0x80) ? 3u << ((packed & 0x07) + 1) : 0;
  const std::size_t at = descriptor + 9 + local_table;
  if (at >= data.size()) return;
  const int code_size = data[at];
  if (code_size < kMinLzwCodeSize || code_size > kMaxLzwCodeSize) {
    Fail(FrameName(frame_index) + " has a bad LZW minimum code size " + std::to_string(code_size) +
         " at byte " + std::to_string(at) + " (it must be 2 to 8)");
  }
}

void Parser::ReadFrame(GifFileType* gif) {
  const std::size_t index = picture_.frames.size();
  CheckLzwCodeSize(index);
  if (DGifGetImageDesc(gif) == GIF_ERROR) {
    FailFromGiflib(reader_, gif->Error, "the descriptor of " + FrameName(index));
  }
  GifFrame frame;
  frame.left = gif->Image.Left;
  frame.top = gif->Image.Top;
  frame.width = gif->Image.Width;
  frame.height = gif->Image.Height;
  frame.interlaced = gif->Image.Interlace;
  // The descriptor's last byte, the one giflib has just read, is the LZW minimum code size.
  frame.lzw_minimum_code_size = reader_.data[reader_.position - 1];

  const std::vector<Rgb> table =
      gif->Image.ColorMap != nullptr ? Colours(gif->Image.ColorMap) : picture_.global_colours;
  if (pending_control_) {
    const ControlBlock& control = *pending_control_;
    frame.delay_ms = control.delay_ms;
    frame.disposal_method = control.disposal_method;
    frame.user_input = control.user_input;
    if (control.transparent_flag &&
        static_cast<std::size_t>(control.transparent_index) < table.size()) {
      frame.transparent_index = control.transparent_index;
      frame.transparent_colour = table[static_cast<std::size_t>(control.transparent_index)];
    }
    pending_control_.reset();
  }

  if (index == 0) {
    DecodePixels(gif, frame, table);
  } else {
    SkipPixels(gif, index);
  }
  picture_.frames.push_back(std::move(frame));
}

void Parser::DecodePixels(GifFileType* gif, GifFrame& frame, const std::vector<Rgb>& table) {
  const std::string name = FrameName(0);
  if (table.empty()) Fail(name + " has no colour table, neither its own nor a global one");
  if (frame.width == 0 || frame.height == 0) {
    Fail(name + " is empty (" + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
         ")");
  }
  const std::size_t width = static_cast<std::size_t>(frame.width);
  const std::size_t height = static_cast<std::size_t>(frame.height);
  if (width * height > kMaxFramePixels) {
    Fail(name + " is too large to decode (" + std::to_string(width) + " x " +
         std::to_string(height) + ")");
  }

  IndexedBitmap& bitmap = frame.bitmap;
  bitmap.width = frame.width;
  bitmap.height = frame.height;
  bitmap.palette = table;

  // Given rows take each stored row straight at its place. Otherwise rows are kept in stored
  // order: the room for the whole frame is reserved once, which touches no memory, and the rows
  // then come into use one by one, so memory follows the data actually present rather than the
  // size the descriptor claims.
  const PixelRows given =
      rows_for_ != nullptr ? (*rows_for_)(frame.width, frame.height) : PixelRows{};
  // Where each stored row belongs, for an interlaced frame.
  const std::vector<int> order =
      frame.interlaced ? InterlacedRowOrder(frame.height) : std::vector<int>{};
  std::vector<std::uint8_t> stored;
  if (given.top == nullptr) stored.reserve(width * height);
  for (std::size_t row = 0; row < height; ++row) {
    std::uint8_t* line = nullptr;
    if (given.top != nullptr) {
      const std::size_t at = order.empty() ? row : static_cast<std::size_t>(order[row]);
      line = given.top + at * given.stride;
    } else {
      stored.resize((row + 1) * width);
      line = stored.data() + row * width;
    }
    if (DGifGetLine(gif, line, frame.width) == GIF_ERROR) {
      FailFromGiflib(reader_, gif->Error, "the image data of " + name);
    }
    // The row's largest index is found in one vectorisable pass; only a row that breaks the
    // table is searched for the first index that does.
    const std::span<const std::uint8_t> indices(line, width);
    if (*std::ranges::max_element(indices) >= table.size()) {
      const auto bad =
          std::ranges::find_if(indices, [&](std::uint8_t i) { return i >= table.size(); });
      Fail(name + " has colour index " + std::to_string(*bad) + " in stored row " +
           std::to_string(row) + ", column " + std::to_string(bad - indices.begin()) +
           ", outside its " + std::to_string(table.size()) + "-entry colour table");
    }
  }

  if (given.top != nullptr) return;
  if (!frame.interlaced) {
    bitmap.pixels = std::move(stored);
    return;
  }
  bitmap.pixels.resize(width * height);
  for (std::size_t stored_row = 0; stored_row < height; ++stored_row) {
    std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(stored_row * width), width,
                bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(
                                            static_cast<std::size_t>(order[stored_row]) * width));
  }
}

void Parser::SkipPixels(GifFileType* gif, std::size_t frame_index) {
  const std::string where = "the image data of " + FrameName(frame_index);
  int code_size = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &code_size, &block) == GIF_ERROR) FailFromGiflib(reader_, gif->Error, where);
  while (block != nullptr) {
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) FailFromGiflib(reader_, gif->Error, where);
  }
}

}  // namespace

GifPicture GifPicture::Decode(std::span<const std::uint8_t> file) {
  GifPicture picture;
  Parser(file, picture, nullptr).Run();
  return picture;
}

GifPicture GifPicture::DecodeInto(std::span<const std::uint8_t> file, const GifRowsFor& rows_for) {
  GifPicture picture;
  Parser(file, picture, &rows_for).Run();
  return picture;
}
