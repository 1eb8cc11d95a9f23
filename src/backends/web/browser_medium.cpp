/*
 * Carries two stored copies of a text between C++ and the page's JavaScript, where copy 0 is the
 * local one and any other number the indexed one. Loading takes two steps, length first and then
 * bytes, so that C++ owns the buffer. Failures come back as -1 or 0 from JavaScript and become
 * nullopt or false here.
 */
#ifdef __EMSCRIPTEN__

#include "backends/web/browser_medium.h"

#include <emscripten/emscripten.h>

// Each call is a thin step into Module.wildpathStore, which web/store.js leaves; without it (a page
// built without store.js) nothing was read, so nothing may be written. The bodies are JavaScript,
// which clang-format would mangle (=== into == =).

// clang-format off

EM_JS(int, wildpathStoreLength, (int copy), {
  var st = Module['wildpathStore'];
  var text = st ? (copy === 0 ? st.local : st.indexed) : null;
  return typeof text === 'string' ? lengthBytesUTF8(text) : -1;
});

// Call only after wildpathStoreLength gave 0 or more: st is used here without a check.
EM_JS(void, wildpathStoreRead, (int copy, char* out, int size), {
  var st = Module['wildpathStore'];
  stringToUTF8(copy === 0 ? st.local : st.indexed, out, size);
});

EM_JS(int, wildpathStoreSave, (int copy, const char* text), {
  var st = Module['wildpathStore'];
  if (!st) return 0;
  var t = UTF8ToString(text);
  return (copy === 0 ? st.saveLocal(t) : st.saveIndexed(t)) ? 1 : 0;
});

EM_JS(int, wildpathStoreSetAside, (int copy, const char* label), {
  var st = Module['wildpathStore'];
  if (!st) return 0;
  var l = UTF8ToString(label);
  return copy === 0 ? st.asideLocal(l) : st.asideIndexed(l);
});

// A missing store or any unrecognised state gives 2, which access() turns into NotLoaded.
EM_JS(int, wildpathStoreAccess, (), {
  var st = Module['wildpathStore'];
  return st && st.access === 'writable' ? 0 : st && st.access === 'other-tab' ? 1 : 2;
});

EM_JS(void, wildpathStoreNotify, (const char* text), {
  var t = UTF8ToString(text);
  if (typeof Module['wildpathNotice'] === 'function')
    Module['wildpathNotice'](t);
  else
    console.warn(t);
});

// clang-format on

namespace backends {

std::optional<std::string> BrowserMedium::load(int copy) {
  const int length = wildpathStoreLength(copy);
  // An empty text has length 0 and is still a loaded copy; only -1 means there is none.
  if (length < 0) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  // The length counts UTF-8 bytes, so "é" gives 2 and a size of 3; without the extra one
  // stringToUTF8 would drop the last character.
  wildpathStoreRead(copy, text.data(), length + 1);  // with its terminator, which std::string holds
  return text;
}

bool BrowserMedium::save(int copy, const std::string& text) { return wildpathStoreSave(copy, text.c_str()) != 0; }

std::optional<std::string> BrowserMedium::setAside(int copy, std::string_view label) {
  const std::string l(label);
  const int n = wildpathStoreSetAside(copy, l.c_str());
  // Zero means nothing was set aside; label "corrupt" with n = 2 names the copy "corrupt-2".
  if (n <= 0) return std::nullopt;
  const std::string suffix = l + "-" + std::to_string(n);
  return copy == 0 ? "localStorage key wildpath.store." + suffix : "IndexedDB record " + suffix;
}

StoreMedium::Access BrowserMedium::access() const {
  switch (wildpathStoreAccess()) {
    case 0:
      return Access::Writable;
    case 1:
      return Access::OtherTab;
    default:
      return Access::NotLoaded;
  }
}

void BrowserMedium::notify(const std::string& text) { wildpathStoreNotify(text.c_str()); }

}  // namespace backends

#endif  // __EMSCRIPTEN__
