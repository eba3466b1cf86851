#include "x11_outputs.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "x11_error_trap.h"

static_assert(kRotate0 == RR_Rotate_0 && kRotate90 == RR_Rotate_90 && kRotate180 == RR_Rotate_180 &&
              kRotate270 == RR_Rotate_270);

namespace x11_display {

namespace {

std::optional<RandrVersion> QueryRandr(Display* d) {
  int event_base = 0, error_base = 0;
  RandrVersion version;
  if (!XRRQueryExtension(d, &event_base, &error_base) ||
      !XRRQueryVersion(d, &version.major, &version.minor) || !version.AtLeast(1, 2)) {
    return std::nullopt;
  }
  return version;
}

}  // namespace

// Xwayland answers RandR requests for its own clients only; the real outputs belong to the Wayland
// compositor, so a mode set there would change nothing that the user sees.
bool IsXwayland(Display* d, XRRScreenResources* res) {
  int opcode = 0, event_base = 0, error_base = 0;
  if (XQueryExtension(d, "XWAYLAND", &opcode, &event_base, &error_base)) return true;
  for (int i = 0; i < res->noutput; ++i) {
    OutputPtr info(XRRGetOutputInfo(d, res, res->outputs[i]));
    if (info && std::strncmp(info->name, "XWAYLAND", 8) == 0) return true;
  }
  return false;
}

std::optional<Screen> OpenScreen(Display* d) {
  if (d == nullptr) return std::nullopt;
  const std::optional<RandrVersion> version = QueryRandr(d);
  if (!version) return std::nullopt;
  Screen screen{d, DefaultRootWindow(d), *version, nullptr};
  screen.res.reset(version->AtLeast(1, 3) ? XRRGetScreenResourcesCurrent(d, screen.root)
                                          : XRRGetScreenResources(d, screen.root));
  if (!screen.res) return std::nullopt;
  return screen;
}

namespace {

// An output counts as connected for the size of the display; a mirror only needs its CRTC to show
// a mode, since whatever is plugged in sees that picture (some drivers report a projector connected
// only once it is probed).
std::optional<LitOutput> Lit(const Screen& s, RROutput id, bool connected = true) {
  LitOutput out{id, OutputPtr(XRRGetOutputInfo(s.d, s.res.get(), id)), nullptr};
  if (!out.info || (connected && out.info->connection != RR_Connected) || out.info->crtc == None)
    return std::nullopt;
  out.crtc.reset(XRRGetCrtcInfo(s.d, s.res.get(), out.info->crtc));
  if (!out.crtc || out.crtc->mode == None) return std::nullopt;
  return out;
}

}  // namespace

std::optional<LitOutput> ChooseOutput(const Screen& s) {
  if (s.version.AtLeast(1, 3)) {
    // The primary output is the user's choice of where the lesson goes, lit by a CRTC even where
    // the driver reports nothing plugged in (as for a projector it has not probed).
    const RROutput primary = XRRGetOutputPrimary(s.d, s.root);
    if (primary != None) {
      if (std::optional<LitOutput> out = Lit(s, primary, false)) return out;
    }
  }
  for (int i = 0; i < s.res->noutput; ++i) {
    if (std::optional<LitOutput> out = Lit(s, s.res->outputs[i])) return out;
  }
  return std::nullopt;
}

namespace {

const XRRModeInfo* FindMode(const XRRScreenResources& res, RRMode id) {
  for (int i = 0; i < res.nmode; ++i) {
    if (res.modes[i].id == id) return &res.modes[i];
  }
  return nullptr;
}

double RefreshHz(const XRRModeInfo& mode) {
  double v_total = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) v_total *= 2;
  if (mode.modeFlags & RR_Interlace) v_total /= 2;
  if (mode.hTotal == 0 || v_total == 0) return 0.0;
  return static_cast<double>(mode.dotClock) / (mode.hTotal * v_total);
}

// How far right and down the CRTCs reach on the screen.
struct Extent {
  int right = 0;
  int bottom = 0;
};

// What a CRTC was set to before the change, for putting it back if the change fails half-way.
struct CrtcState {
  RRCrtc id = None;
  CrtcPtr info;
};

Status SetCrtc(const Screen& s, RRCrtc id, const XRRCrtcInfo& was) {
  return XRRSetCrtcConfig(s.d, s.res.get(), id, CurrentTime, was.x, was.y, was.mode, was.rotation,
                          was.outputs, was.noutput);
}

Status DisableCrtc(const Screen& s, RRCrtc id) {
  return XRRSetCrtcConfig(s.d, s.res.get(), id, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
}

XTransform Scaling(double sx, double sy) {
  XTransform t{};
  t.matrix[0][0] = XDoubleToFixed(sx);
  t.matrix[1][1] = XDoubleToFixed(sy);
  t.matrix[2][2] = XDoubleToFixed(1.0);
  return t;
}

bool IsIdentity(const XTransform& t) {
  const XTransform identity = Scaling(1.0, 1.0);
  return std::memcmp(&t, &identity, sizeof t) == 0;
}

// Whether the CRTC's picture is scaled or turned by a transform of its own (xrandr --scale,
// --transform), as the server applies it now.
bool HasTransform(const Screen& s, RRCrtc crtc) {
  if (!s.version.AtLeast(1, 3)) return false;
  XRRCrtcTransformAttributes* attributes = nullptr;
  if (!XRRGetCrtcTransform(s.d, crtc, &attributes) || attributes == nullptr) return false;
  const bool transformed = !IsIdentity(attributes->currentTransform);
  XFree(attributes);
  return transformed;
}

// The size a change shows on the screen: the mode's, turned when sideways, or the scaled size.
ScreenSize Shown(const CrtcChange& change) {
  if (change.scaled_to) return *change.scaled_to;
  const bool sideways = Sideways(change.rotation);
  return {static_cast<std::int32_t>(sideways ? change.mode->height : change.mode->width),
          static_cast<std::int32_t>(sideways ? change.mode->width : change.mode->height)};
}

}  // namespace

// Makes the changes and makes the screen exactly as large as the CRTCs then reach, in the order
// `xrandr` uses: CRTCs that would stick out of the new screen go dark, the screen takes its new
// size, then each CRTC takes its setting. A step the server refuses puts back what was already
// changed. The caller holds the server grab. Returns whether the change took.
bool Apply(const Screen& s, const std::vector<CrtcChange>& changes) {
  const int screen_number = DefaultScreen(s.d);
  const int old_width = DisplayWidth(s.d, screen_number);
  const int old_height = DisplayHeight(s.d, screen_number);
  const int old_width_mm = DisplayWidthMM(s.d, screen_number);
  const int old_height_mm = DisplayHeightMM(s.d, screen_number);

  auto change_of = [&](RRCrtc id) -> const CrtcChange* {
    for (const CrtcChange& change : changes)
      if (change.crtc == id) return &change;
    return nullptr;
  };
  std::vector<CrtcState> lit;
  Extent screen;
  for (int i = 0; i < s.res->ncrtc; ++i) {
    const RRCrtc id = s.res->crtcs[i];
    CrtcPtr info(XRRGetCrtcInfo(s.d, s.res.get(), id));
    if (!info) return false;
    if (const CrtcChange* change = change_of(id)) {
      if (info->mode == None) return false;
      const ScreenSize shown = Shown(*change);
      screen.right = std::max(screen.right, change->x + shown.width);
      screen.bottom = std::max(screen.bottom, change->y + shown.height);
    } else if (info->mode != None) {
      screen.right = std::max(screen.right, static_cast<int>(info->x + info->width));
      screen.bottom = std::max(screen.bottom, static_cast<int>(info->y + info->height));
    }
    if (info->mode != None) lit.push_back({id, std::move(info)});
  }

  int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
  if (!XRRGetScreenSizeRange(s.d, s.root, &min_width, &min_height, &max_width, &max_height) ||
      screen.right < min_width || screen.bottom < min_height || screen.right > max_width ||
      screen.bottom > max_height) {
    return false;
  }

  // The physical size follows the pixel size at the screen's present density, as xrandr keeps it.
  int width_mm = old_width_mm, height_mm = old_height_mm;
  const bool resize = screen.right != old_width || screen.bottom != old_height;
  if (resize) {
    const double dpi = old_height_mm > 0 ? 25.4 * old_height / old_height_mm : 96.0;
    width_mm = static_cast<int>(25.4 * screen.right / dpi + 0.5);
    height_mm = static_cast<int>(25.4 * screen.bottom / dpi + 0.5);
  }

  X11ErrorTrap trap(s.d);
  const RROutput primary_before = s.version.AtLeast(1, 3) ? XRRGetOutputPrimary(s.d, s.root) : None;
  std::vector<RRCrtc> transformed;  // CRTCs given a transform here, to be undone on failure
  bool ok = true;
  for (const CrtcState& crtc : lit) {
    if (static_cast<int>(crtc.info->x + crtc.info->width) <= screen.right &&
        static_cast<int>(crtc.info->y + crtc.info->height) <= screen.bottom) {
      continue;
    }
    if (DisableCrtc(s, crtc.id) != RRSetConfigSuccess) {
      ok = false;
      break;
    }
  }
  if (ok && resize) {
    XRRSetScreenSize(s.d, s.root, screen.right, screen.bottom, width_mm, height_mm);
    ok = trap.AllSucceeded();
  }
  for (const CrtcChange& change : changes) {
    if (!ok) break;
    const CrtcState* was = nullptr;
    for (const CrtcState& crtc : lit)
      if (crtc.id == change.crtc) was = &crtc;
    if (was == nullptr) {
      ok = false;
      break;
    }
    // A transform waits for the CRTC's next setting, and is taken with it. It maps the output's
    // pixels to the screen's, as `xrandr --scale-from` sets it: screen size over mode size.
    if (change.scaled_to) {
      XTransform scale =
          Scaling(static_cast<double>(change.scaled_to->width) / change.mode->width,
                  static_cast<double>(change.scaled_to->height) / change.mode->height);
      XRRSetCrtcTransform(s.d, change.crtc, &scale, "bilinear", nullptr, 0);
      transformed.push_back(change.crtc);
      ok = trap.AllSucceeded();
    } else if (HasTransform(s, change.crtc)) {
      XTransform identity = Scaling(1.0, 1.0);
      XRRSetCrtcTransform(s.d, change.crtc, &identity, "nearest", nullptr, 0);
      ok = trap.AllSucceeded();
    }
    ok = ok &&
         XRRSetCrtcConfig(s.d, s.res.get(), change.crtc, CurrentTime, change.x, change.y,
                          change.mode->id, change.rotation, was->info->outputs,
                          was->info->noutput) == RRSetConfigSuccess &&
         trap.AllSucceeded();
  }
  // The server forgets the primary output when its CRTC goes dark on the way (a primary right of
  // or below another output, beyond the smaller screen for a moment); it is the user's, so it is
  // set again.
  if (primary_before != None && XRRGetOutputPrimary(s.d, s.root) != primary_before)
    XRRSetOutputPrimary(s.d, s.root, primary_before);
  if (!ok) {
    // Back to the configuration found: no new transform, the old screen size, every CRTC as it was.
    XTransform identity = Scaling(1.0, 1.0);
    for (RRCrtc crtc : transformed)
      XRRSetCrtcTransform(s.d, crtc, &identity, "nearest", nullptr, 0);
    if (resize) XRRSetScreenSize(s.d, s.root, old_width, old_height, old_width_mm, old_height_mm);
    for (const CrtcState& crtc : lit) SetCrtc(s, crtc.id, *crtc.info);
  }
  return trap.AllSucceeded() && ok;
}

namespace {

std::vector<OfferedMode> Offered(const Screen& s, const XRROutputInfo& output) {
  std::vector<OfferedMode> offered;
  for (int i = 0; i < output.nmode; ++i) {
    if (const XRRModeInfo* mode = FindMode(*s.res, output.modes[i])) {
      offered.push_back(
          {mode->id, mode->width, mode->height, RefreshHz(*mode), i < output.npreferred});
    }
  }
  return offered;
}

}  // namespace

// The setting that serves width × height on a lit output (ChooseSetting), as a change of its CRTC.
std::optional<CrtcChange> ChangeFor(const Screen& s, const LitOutput& out, ScreenSize size,
                                    const std::optional<SettingBefore>& before) {
  const XRRModeInfo* current = FindMode(*s.res, out.crtc->mode);
  const std::optional<OutputSetting> chosen = ChooseSetting(
      Offered(s, *out.info), static_cast<unsigned>(size.width), static_cast<unsigned>(size.height),
      out.id, {out.crtc->mode, out.crtc->rotation}, current != nullptr ? RefreshHz(*current) : 0.0,
      before);
  if (!chosen) return std::nullopt;
  const XRRModeInfo* mode = FindMode(*s.res, static_cast<RRMode>(chosen->mode));
  if (mode == nullptr) return std::nullopt;
  return CrtcChange{out.info->crtc, mode,        static_cast<Rotation>(chosen->rotation),
                    out.crtc->x,    out.crtc->y, std::nullopt};
}

namespace {

// What an output showed when the first holder started, as the session record keeps it: the output
// switched, each output on a CRTC of its own that showed the same picture, and each output that
// stood beside it, right of it or below it, on the extended desktop.
struct OutputNote {
  enum Role : std::uint32_t { kPrimary = 1, kMirror = 2, kBeside = 3 };
  std::uint32_t role = kPrimary;
  RROutput output = None;
  RRCrtc crtc = None;
  SettingBefore before;  // its mode, rotation and shown size
  int x = 0;
  int y = 0;
};

constexpr std::size_t kNoteWords = 9;

std::vector<std::uint32_t> EncodeNotes(const std::vector<OutputNote>& notes) {
  std::vector<std::uint32_t> words;
  for (const OutputNote& note : notes) {
    words.insert(
        words.end(),
        {note.role, static_cast<std::uint32_t>(note.output), static_cast<std::uint32_t>(note.crtc),
         static_cast<std::uint32_t>(note.before.setting.mode), note.before.setting.rotation,
         static_cast<std::uint32_t>(note.x), static_cast<std::uint32_t>(note.y),
         note.before.shown_width, note.before.shown_height});
  }
  return words;
}

std::vector<OutputNote> DecodeNotes(const std::vector<std::uint32_t>& words) {
  std::vector<OutputNote> notes;
  if (words.size() % kNoteWords != 0) return notes;
  for (std::size_t at = 0; at < words.size(); at += kNoteWords) {
    OutputNote note;
    note.role = words[at];
    note.output = words[at + 1];
    note.crtc = words[at + 2];
    note.before = {words[at + 1],
                   {words[at + 3], static_cast<RotationBits>(words[at + 4])},
                   words[at + 7],
                   words[at + 8]};
    note.x = static_cast<std::int32_t>(words[at + 5]);
    note.y = static_cast<std::int32_t>(words[at + 6]);
    notes.push_back(note);
  }
  return notes;
}

OutputNote NoteOf(const LitOutput& out, std::uint32_t role) {
  return {role,
          out.id,
          out.info->crtc,
          SettingBefore{out.id,
                        {out.crtc->mode, static_cast<RotationBits>(out.crtc->rotation)},
                        out.crtc->width,
                        out.crtc->height},
          out.crtc->x,
          out.crtc->y};
}

// The output switched and every output that mirrors it (lit on a CRTC of its own at the same place
// and showing the same size, untransformed), and the outputs of an extended desktop that stand
// wholly right of it or below it, which move up to it while it is smaller. Outputs that share its
// CRTC follow it anyway.
std::vector<OutputNote> NoteOutputs(const Screen& s, const LitOutput& primary) {
  std::vector<OutputNote> notes{NoteOf(primary, OutputNote::kPrimary)};
  const int right = primary.crtc->x + static_cast<int>(primary.crtc->width);
  const int bottom = primary.crtc->y + static_cast<int>(primary.crtc->height);
  for (int i = 0; i < s.res->noutput; ++i) {
    const RROutput id = s.res->outputs[i];
    if (id == primary.id) continue;
    std::optional<LitOutput> out = Lit(s, id, false);
    if (!out || out->info->crtc == primary.info->crtc) continue;
    // One note a CRTC: another output on it is a clone that follows.
    if (std::any_of(notes.begin(), notes.end(),
                    [&](const OutputNote& n) { return n.crtc == out->info->crtc; })) {
      continue;
    }
    if (out->crtc->x == primary.crtc->x && out->crtc->y == primary.crtc->y &&
        out->crtc->width == primary.crtc->width && out->crtc->height == primary.crtc->height &&
        !HasTransform(s, out->info->crtc)) {
      notes.push_back(NoteOf(*out, OutputNote::kMirror));
    } else if (out->crtc->x >= right || out->crtc->y >= bottom) {
      notes.push_back(NoteOf(*out, OutputNote::kBeside));
    }
  }
  return notes;
}

// A mirror's change for `step`, the switched output showing `shown`: on the way back its own
// setting; otherwise a mode of that size, or else its own mode scaled to it where the server can
// scale it; else its own setting again.
std::optional<CrtcChange> MirrorChange(const Screen& s, const OutputNote& note,
                                       const DisplayStep& step, ScreenSize shown,
                                       const LitOutput& primary, bool may_scale) {
  // Turned off, given another CRTC or moved away from the output switched since: the user's now.
  std::optional<LitOutput> out = Lit(s, note.output, false);
  if (!out || out->info->crtc != note.crtc || out->crtc->x != primary.crtc->x ||
      out->crtc->y != primary.crtc->y) {
    return std::nullopt;
  }
  const XRRModeInfo* own = FindMode(*s.res, static_cast<RRMode>(note.before.setting.mode));
  if (own == nullptr) return std::nullopt;
  const CrtcChange own_setting{
      note.crtc, own,    static_cast<Rotation>(note.before.setting.rotation),
      note.x,    note.y, std::nullopt};
  if (step.kind == StepKind::kBack) return own_setting;
  if (std::optional<CrtcChange> change = ChangeFor(s, *out, shown, note.before)) {
    change->x = primary.crtc->x;
    change->y = primary.crtc->y;
    return change;
  }
  if (may_scale && s.version.AtLeast(1, 3) && !Sideways(note.before.setting.rotation)) {
    CrtcChange scaled = own_setting;
    scaled.x = primary.crtc->x;
    scaled.y = primary.crtc->y;
    scaled.scaled_to = shown;
    return scaled;
  }
  return own_setting;
}

// Where an output that stood beside the switched one goes while that one shows `shown`: as much
// further left (or up) as the switched output is narrower (or lower) than it was, so that no strip
// of the desktop is on no screen; back to its own place when the switched output has its own size
// again. Nothing when the user has turned it off, given it another CRTC or another mode since.
std::optional<CrtcChange> BesideChange(const Screen& s, const OutputNote& note,
                                       const OutputNote& switched, ScreenSize shown) {
  std::optional<LitOutput> out = Lit(s, note.output, false);
  if (!out || out->info->crtc != note.crtc || out->crtc->mode != note.before.setting.mode ||
      out->crtc->rotation != note.before.setting.rotation) {
    return std::nullopt;
  }
  const XRRModeInfo* own = FindMode(*s.res, static_cast<RRMode>(note.before.setting.mode));
  if (own == nullptr) return std::nullopt;
  CrtcChange change{note.crtc, own,    static_cast<Rotation>(note.before.setting.rotation),
                    note.x,    note.y, std::nullopt};
  const int right = switched.x + static_cast<int>(switched.before.shown_width);
  const int bottom = switched.y + static_cast<int>(switched.before.shown_height);
  if (note.x >= right) change.x -= static_cast<int>(switched.before.shown_width) - shown.width;
  if (note.y >= bottom) change.y -= static_cast<int>(switched.before.shown_height) - shown.height;
  change.x = std::max(change.x, 0);
  change.y = std::max(change.y, 0);
  if (change.x == out->crtc->x && change.y == out->crtc->y) return std::nullopt;
  return change;
}

// The output the session switches: the one noted when the first holder started, wherever the
// primary has gone since, so that every step and the way back change that output and no other;
// without a note (a record written without RandR), the primary output now.
std::optional<LitOutput> SwitchedOutput(const Screen& s, const std::vector<OutputNote>& notes) {
  for (const OutputNote& note : notes)
    if (note.role == OutputNote::kPrimary) return Lit(s, note.output, false);
  return ChooseOutput(s);
}

// The switched output's changes for `step`, the best first (ChooseFits): where it has no mode that
// holds the window, the size scaled into its largest mode where RandR can scale, then that mode
// as it is, the window cut (the window then keeps its title bar and close button on the screen).
std::vector<CrtcChange> SwitchedChanges(const Screen& s, const LitOutput& out,
                                        const DisplayStep& step,
                                        const std::optional<SettingBefore>& before) {
  const XRRModeInfo* current = FindMode(*s.res, out.crtc->mode);
  const std::vector<FitChoice> fits = ChooseFits(
      Offered(s, *out.info), static_cast<unsigned>(step.size.width),
      static_cast<unsigned>(step.size.height), out.id, {out.crtc->mode, out.crtc->rotation},
      current != nullptr ? RefreshHz(*current) : 0.0, before,
      static_cast<unsigned>(std::max(step.least.width, 0)),
      static_cast<unsigned>(std::max(step.least.height, 0)), s.version.AtLeast(1, 3));
  std::vector<CrtcChange> changes;
  for (const FitChoice& fit : fits) {
    const XRRModeInfo* mode = FindMode(*s.res, static_cast<RRMode>(fit.setting.mode));
    if (mode == nullptr) continue;
    CrtcChange change{out.info->crtc, mode,        static_cast<Rotation>(fit.setting.rotation),
                      out.crtc->x,    out.crtc->y, std::nullopt};
    if (fit.scaled_to) {
      change.scaled_to = ScreenSize{static_cast<std::int32_t>(fit.scaled_to->width),
                                    static_cast<std::int32_t>(fit.scaled_to->height)};
    }
    changes.push_back(change);
  }
  return changes;
}

}  // namespace

// Switches the output noted at the first step, every output noted as its mirror, and moves those
// noted beside it, for `step`. The first step notes the outputs as they are now. A step the
// switched output cannot serve is refused for all of them.
void SwitchOutputs(const Screen& s, const DisplayStep& step, HolderRecord& record) {
  if (IsXwayland(s.d, s.res.get())) return;
  if (step.kind == StepKind::kFirst) {
    std::optional<LitOutput> first = ChooseOutput(s);
    if (!first) return;
    record.outputs_before = EncodeNotes(NoteOutputs(s, *first));
  }
  const std::vector<OutputNote> notes = DecodeNotes(record.outputs_before);
  std::optional<LitOutput> primary = SwitchedOutput(s, notes);
  if (!primary) return;
  const OutputNote* switched = nullptr;
  for (const OutputNote& note : notes)
    if (note.role == OutputNote::kPrimary && note.output == primary->id) switched = &note;
  const std::vector<CrtcChange> mains = SwitchedChanges(
      s, *primary, step, switched != nullptr ? std::optional(switched->before) : std::nullopt);

  for (const CrtcChange& main : mains) {
    const ScreenSize shown = Shown(main);
    std::vector<CrtcChange> beside;
    if (switched != nullptr) {
      for (const OutputNote& note : notes) {
        if (note.role != OutputNote::kBeside) continue;
        if (std::optional<CrtcChange> change = BesideChange(s, note, *switched, shown))
          beside.push_back(*change);
      }
    }
    // The whole change; should the server refuse the mirrors' scaling, again without it; else
    // the switched output alone, with the outputs beside it.
    for (const bool with_mirrors : {true, false}) {
      for (const bool may_scale : {true, false}) {
        std::vector<CrtcChange> changes{main};
        bool scaled = false;
        if (with_mirrors) {
          for (const OutputNote& note : notes) {
            if (note.role != OutputNote::kMirror) continue;
            if (std::optional<CrtcChange> change =
                    MirrorChange(s, note, step, shown, *primary, may_scale)) {
              scaled = scaled || change->scaled_to.has_value();
              changes.push_back(*change);
            }
          }
        }
        changes.insert(changes.end(), beside.begin(), beside.end());
        if (Apply(s, changes)) return;
        if (!scaled) break;
      }
    }
  }
}

ScreenArea AreaOf(Display* d, const Screen* s) {
  if (s != nullptr) {
    if (std::optional<LitOutput> out = ChooseOutput(*s)) {
      return {out->crtc->x,
              out->crtc->y,
              {static_cast<std::int32_t>(out->crtc->width),
               static_cast<std::int32_t>(out->crtc->height)}};
    }
  }
  // Without RandR (or without a lit output) the screen is the display.
  return {0, 0, {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))}};
}

ScreenSize SizeOf(Display* d, const Screen* s) { return AreaOf(d, s).size; }

}  // namespace x11_display
