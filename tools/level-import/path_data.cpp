/*
 * Parses SVG path data in one pass into subpaths made only of cubic segments. The reader takes a
 * command letter, then reads its parameter groups, and each group ends in a drawing step that
 * appends to the open subpath and moves the current point. Finish hands a subpath over to the
 * geometry when a move, a close or the end of the text is reached. The first fault sets the error
 * and unwinds through false returns, and the geometry gathered so far is dropped.
 */
#include "tools/level-import/path_data.h"

#include <array>
#include <optional>

#include "tools/level-import/elliptical_arc.h"
#include "tools/level-import/svg_numbers.h"

namespace pb::level_import {
namespace {

bool IsCommandLetter(char c) {
  constexpr std::string_view kCommands = "MmLlHhVvCcSsQqTtAaZz";
  return kCommands.find(c) != std::string_view::npos;
}

// Good for one Read: the scanner is used up and the geometry is moved out.
class PathDataReader {
 public:
  explicit PathDataReader(std::string_view text) : _scanner(text) {}

  PathDataResult Read() {
    if (_scanner.AtEnd()) return {};
    if (_scanner.Peek() != 'M' && _scanner.Peek() != 'm')
      return Fail("path data must start with a move (M or m)");
    while (!_scanner.AtEnd()) {
      const char command = _scanner.Peek();
      if (!IsCommandLetter(command)) return Fail("unexpected '" + Printable(command) + "'");
      _scanner.Advance();
      if (!ReadCommand(command)) return {{}, _error};
    }
    Finish();
    return {std::move(_geometry), {}};
  }

 private:
  static std::string Printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f ? std::string(1, c) : "\\x" + std::to_string(byte);
  }

  PathDataResult Fail(const std::string& what) {
    return {{}, "path data: " + what + " at character " + std::to_string(_scanner.Position() + 1)};
  }

  // Returns false so that a reading step can report and give up in one statement; Read then
  // returns the stored message.
  bool FailCommand(const std::string& what) {
    _error = Fail(what).error;
    return false;
  }

  // One command letter with every parameter group that follows it (a letter may repeat implicitly).
  bool ReadCommand(char command) {
    const bool relative = command >= 'a' && command <= 'z';
    const char kind = static_cast<char>(relative ? command - 'a' + 'A' : command);
    if (kind == 'Z') {
      Close();
      return true;
    }
    // The body runs at least once, so a letter without numbers is a fault, while further groups
    // are read only while a number follows.
    bool first = true;
    do {
      if (!first) _scanner.SkipSeparator();
      // Only the first group of a move is a move; the following ones are lines of the same
      // relativity, so "m 1 1 2 0" moves by (1, 1) and then draws a line by (2, 0).
      if (!ReadGroup(first && kind == 'M' ? 'M' : (kind == 'M' ? 'L' : kind), relative)) return false;
      first = false;
      _scanner.SkipSpace();
      if (_scanner.Peek() == ',') {
        _scanner.Advance();
        // A comma promises another group, so one left dangling before a letter or the end is
        // refused.
        if (!_scanner.NumberAhead()) return FailCommand("expected a number after ','");
      }
    } while (_scanner.NumberAhead());
    return true;
  }

  std::optional<double> Number() {
    _scanner.SkipSeparator();
    return _scanner.Number();
  }

  // Reads count numbers into values; a missing one is a fault.
  template <std::size_t N>
  bool Numbers(std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
      // No separator is skipped before the first number, as that is left to ReadCommand, which
      // does it only between groups.
      const std::optional<double> number = i == 0 ? _scanner.Number() : Number();
      if (!number) return FailCommand("expected a number");
      values[i] = *number;
    }
    return true;
  }

  // The current point moves only once a segment is complete, so all the relative pairs of one
  // group count from the point where that group began.
  Point Resolve(double x, double y, bool relative) const {
    return relative ? _current + Point{x, y} : Point{x, y};
  }

  bool ReadGroup(char kind, bool relative) {
    switch (kind) {
      case 'M': {
        std::array<double, 2> v{};
        if (!Numbers(v)) return false;
        MoveTo(Resolve(v[0], v[1], relative));
        return true;
      }
      case 'L': {
        std::array<double, 2> v{};
        if (!Numbers(v)) return false;
        LineTo(Resolve(v[0], v[1], relative));
        return true;
      }
      case 'H': {
        std::array<double, 1> v{};
        if (!Numbers(v)) return false;
        LineTo({relative ? _current.x + v[0] : v[0], _current.y});
        return true;
      }
      case 'V': {
        std::array<double, 1> v{};
        if (!Numbers(v)) return false;
        LineTo({_current.x, relative ? _current.y + v[0] : v[0]});
        return true;
      }
      case 'C': {
        std::array<double, 6> v{};
        if (!Numbers(v)) return false;
        CubicTo(Resolve(v[0], v[1], relative), Resolve(v[2], v[3], relative), Resolve(v[4], v[5], relative));
        return true;
      }
      case 'S': {
        std::array<double, 4> v{};
        if (!Numbers(v)) return false;
        // The first control mirrors the previous cubic's second one about the current point: at
        // (10, 0) with a control of (8, 3) it becomes (12, -3). After anything but a cubic it is
        // the current point itself.
        const Point first = _lastCubicControl ? _current * 2 - *_lastCubicControl : _current;
        CubicTo(first, Resolve(v[0], v[1], relative), Resolve(v[2], v[3], relative));
        return true;
      }
      case 'Q': {
        std::array<double, 4> v{};
        if (!Numbers(v)) return false;
        QuadraticTo(Resolve(v[0], v[1], relative), Resolve(v[2], v[3], relative));
        return true;
      }
      case 'T': {
        std::array<double, 2> v{};
        if (!Numbers(v)) return false;
        // The mirrored control is remembered in turn by QuadraticTo, so a run of T commands keeps
        // mirroring the one before.
        const Point control = _lastQuadraticControl ? _current * 2 - *_lastQuadraticControl : _current;
        QuadraticTo(control, Resolve(v[0], v[1], relative));
        return true;
      }
      case 'A':
        return ReadArc(relative);
      default:
        return FailCommand("unknown command");
    }
  }

  bool ReadArc(bool relative) {
    std::array<double, 3> radii{};
    if (!Numbers(radii)) return false;
    _scanner.SkipSeparator();
    // SVG lets flags be written without separators, as in "0 0110,10", so they are read as flags
    // and not as numbers, which would swallow the digits after them.
    const std::optional<bool> largeArc = _scanner.Flag();
    _scanner.SkipSeparator();
    const std::optional<bool> sweep = largeArc ? _scanner.Flag() : std::nullopt;
    if (!largeArc || !sweep) return FailCommand("expected an arc flag (0 or 1)");
    const std::optional<double> x = Number();
    const std::optional<double> y = x ? Number() : std::nullopt;
    if (!y) return FailCommand("expected a number");
    const Point to = Resolve(*x, *y, relative);
    // Must come before AppendArc, which writes into the open subpath's segments.
    StartSegment();
    AppendArc(_current, {radii[0], radii[1], radii[2], *largeArc, *sweep}, to, _subpath->segments);
    Arrive(to);
    return true;
  }

  // A move with nothing drawn after it still leaves a subpath without segments in the geometry.
  void MoveTo(Point to) {
    Finish();
    _subpath = Subpath{to, {}, false};
    Arrive(to);
  }

  // A drawing command right after Z starts a new subpath at the closed one's start.
  void StartSegment() {
    if (!_subpath) _subpath = Subpath{_current, {}, false};
  }

  void LineTo(Point to) {
    StartSegment();
    _subpath->segments.push_back(LineCubic(_current, to));
    Arrive(to);
  }

  void CubicTo(Point c1, Point c2, Point to) {
    StartSegment();
    _subpath->segments.push_back({c1, c2, to});
    Arrive(to);
    _lastCubicControl = c2;
  }

  // A quadratic is the cubic whose controls lie two thirds of the way to its single control point.
  void QuadraticTo(Point control, Point to) {
    StartSegment();
    // From (0, 0) to (6, 0) with control (3, 3), the cubic's controls are (2, 2) and (4, 2).
    _subpath->segments.push_back({Lerp(_current, control, 2.0 / 3), Lerp(to, control, 2.0 / 3), to});
    Arrive(to);
    _lastQuadraticControl = control;
  }

  // Forgets both controls, so CubicTo and QuadraticTo must store theirs after calling it.
  void Arrive(Point to) {
    _current = to;
    _lastCubicControl.reset();
    _lastQuadraticControl.reset();
  }

  void Close() {
    if (!_subpath) {
      Arrive(_current);
      return;
    }
    // The closing line is added only if the subpath does not already end at its start, which
    // avoids a segment of no length.
    if (_subpath->End() != _subpath->start)
      _subpath->segments.push_back(LineCubic(_subpath->End(), _subpath->start));
    _subpath->closed = true;
    // Copied before Finish, which moves the subpath away and resets it.
    const Point start = _subpath->start;
    Finish();
    Arrive(start);
  }

  // Does nothing when no subpath is open, as at the first move or at the end of data that ends in
  // Z.
  void Finish() {
    if (_subpath) _geometry.push_back(std::move(*_subpath));
    _subpath.reset();
  }

  NumberScanner _scanner;
  PathGeometry _geometry;
  // The subpath being drawn; empty before the first move and after a close.
  std::optional<Subpath> _subpath;
  Point _current;
  // At most one of the two controls is set, and only when the last segment was a curve of that
  // kind.
  std::optional<Point> _lastCubicControl;
  std::optional<Point> _lastQuadraticControl;
  std::string _error;
};

}  // namespace

PathDataResult ParsePathData(std::string_view text) { return PathDataReader(text).Read(); }

}  // namespace pb::level_import
