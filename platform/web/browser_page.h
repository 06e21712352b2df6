#pragma once
// The page around the game in the browser: its address, language, connection, vibration motor, new tabs,
// and the `window.pencilbox` object that tells the page (and its tests) how the game is doing. Web
// build only (the .cpp is not built for the desktop).
#include <string>

#include "platform/render/geometry_types.h"

namespace pb::web {

// The page address's query, without the "?" ("autoplay=1&levels=2"), percent-encoding left as it is.
std::string PageQuery();
// navigator.language ("de-AT"); "en" when the browser names none.
std::string PageLanguage();
// navigator.onLine: false only when the browser knows it has no network at all.
bool PageIsOnline();
// The canvas's backing store for its size on the page: CSS pixels x devicePixelRatio, at least 1 x 1.
PixelSize CanvasPixelSize();
// Opens the address in a new tab that gets no hold on this page (noopener). The browser tells nothing
// back: with noopener even an opened tab gives no window.
void OpenInNewTab(const std::string& url);
// navigator.vibrate where the browser has it; false where it has not.
bool Vibrate(int milliseconds);
// The page is still fetching the content that comes after the start (the later levels).
bool LateContentArriving();
// Milliseconds on the page's clock (performance.now()).
double PageNowMs();
// A span of the page's performance timeline, from startMs (PageNowMs) to now, where the frame-gap
// measurement finds it (tests/web/frame-gaps.mjs).
void MarkSpan(const std::string& name, double startMs);
// `window.pencilbox.ready` becomes true: the game scene has been drawn once.
void MarkGameShown();
// `window.pencilbox.playable` becomes true: a level's first path has started, the player can play.
void MarkLevelPlayable();

}  // namespace pb::web
