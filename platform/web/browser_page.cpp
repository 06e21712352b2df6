/*
 * Bridges the game's C++ to the page's JavaScript. Each EM_JS block holds a small piece of script,
 * and the functions below wrap them, turning C++ strings into C pointers and integer flags into
 * bool. Text from the page goes through PageText, which calls its reader again with a larger
 * buffer when needed. The two game marks go the other way, as a flag on window.pencilbox and an
 * event.
 */
#include "platform/web/browser_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pb::web {
namespace {

// clang-format off
EM_JS(int, pb_page_query, (char* out, int size), {
  var query = window.location.search;
  if (query.charAt(0) === "?") query = query.substring(1);
  stringToUTF8(query, out, size);
  return lengthBytesUTF8(query);
});

EM_JS(int, pb_page_language, (char* out, int size), {
  var language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  stringToUTF8(language, out, size);
  return lengthBytesUTF8(language);
});

// Compares with false exactly, so a browser that leaves onLine undefined counts as online.
EM_JS(int, pb_page_online, (), {
  return navigator.onLine === false ? 0 : 1;
});

EM_JS(void, pb_open_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

EM_JS(int, pb_vibrate, (int milliseconds), {
  if (typeof navigator.vibrate !== 'function') return 0;
  return navigator.vibrate(milliseconds) ? 1 : 0;
});

EM_JS(int, pb_late_content_arriving, (), {
  return Module.pencilboxLateContentArriving ? 1 : 0;
});

EM_JS(void, pb_mark_playable, (), {
  if (window.pencilbox && !window.pencilbox.playable) {
    // The flag is set before the event, so a listener that reads it sees true; the check above
    // lets the event fire only once.
    window.pencilbox.playable = true;
    window.dispatchEvent(new Event('pencilbox-playable'));
  }
});

EM_JS(void, pb_mark_span, (const char* name, double startMs), {
  try {
    performance.measure(UTF8ToString(name), { start: startMs });
  } catch (error) {
    // A browser without performance.measure's options goes without the marks.
  }
});

EM_JS(void, pb_mark_shown, (), {
  if (window.pencilbox && !window.pencilbox.ready) {
    window.pencilbox.ready = true;
    window.dispatchEvent(new Event('pencilbox-ready'));
  }
});
// clang-format on

// A text the page hands over: the first try fits almost always, the second is exact.
template <class Read>
std::string PageText(Read read) {
  std::vector<char> buffer(256);
  int length = read(buffer.data(), static_cast<int>(buffer.size()));
  // The length leaves out the terminating zero, which needs a byte too. 255 bytes fit in 256, but
  // 256 were cut short, so the text is read again into 257.
  if (length >= static_cast<int>(buffer.size())) {
    buffer.resize(static_cast<std::size_t>(length) + 1);
    length = read(buffer.data(), static_cast<int>(buffer.size()));
  }
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::string PageQuery() { return PageText(pb_page_query); }

std::string PageLanguage() {
  std::string language = PageText(pb_page_language);
  return language.empty() ? "en" : language;
}

bool PageIsOnline() { return pb_page_online() != 0; }

PixelSize CanvasPixelSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounds to the nearest pixel: 333.3 CSS pixels at ratio 1.5 are 499.95, so 500, where a plain
  // cast would give 499. A canvas of size 0 still gives 1.
  const auto pixels = [ratio](double css) { return std::max(1, static_cast<int>(std::lround(css * ratio))); };
  return {pixels(cssWidth), pixels(cssHeight)};
}

void OpenInNewTab(const std::string& url) { pb_open_tab(url.c_str()); }

bool Vibrate(int milliseconds) { return pb_vibrate(milliseconds) != 0; }

bool LateContentArriving() { return pb_late_content_arriving() != 0; }

double PageNowMs() { return emscripten_get_now(); }

void MarkSpan(const std::string& name, double startMs) { pb_mark_span(name.c_str(), startMs); }

void MarkGameShown() { pb_mark_shown(); }

void MarkLevelPlayable() { pb_mark_playable(); }

}  // namespace pb::web
