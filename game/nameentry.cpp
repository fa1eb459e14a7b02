#include "game/nameentry.h"

#include "framework/graphics.h"
#include "framework/input.h"
#include "game/highscores.h"
#include "game/startup.h"

namespace {

// Letters in keyboard order, digits, then the punctuation a name may hold; no space.
const String kAllowed =
    "QWERTYUIOPASDFGHJKLZXCVBNM"
    "1234567890"
    "!@#$%^&*()-=_+[]{};':\",.<>/?\\|`~";

const String kCursorLines[3] = {"_  ", " _ ", "  _"};

void drawentryscreen(int score, const String& name, int cursor) {
  const int x = ScreenWidth() / 2;
  centretext("High score!", x, 220);
  centretext(StringFromInt(score), x, 240);
  centretext("Please enter your name.", x, 280);
  centretext(name, x, 310);
  centretext(kCursorLines[cursor - 1], x, 312);
}

// The character s goes in at the cursor, which moves on and wraps from 3 to 1.
void typeinto(String& name, int& cursor, const String& s) {
  if (cursor == 1) name = ConcatStrings(s, RightOf(name, 2));
  if (cursor == 2) name = ConcatStrings(ConcatStrings(LeftOf(name, 1), s), RightOf(name, 1));
  if (cursor == 3) name = ConcatStrings(LeftOf(name, 2), s);
  cursor = cursor == 3 ? 1 : cursor + 1;
}

// Below every entry with the same score; a score that beats none takes the last place.
void insertscore(int score, const String& name) {
  int p = hscount - 1;
  for (int i = 0; i < hscount; i++) {
    if (hsscores[i] < score) {
      p = i;
      break;
    }
  }
  for (int i = hscount - 2; i >= p; i--) {
    hsscores[i + 1] = hsscores[i];
    hsnames[i + 1] = hsnames[i];
  }
  hsscores[p] = score;
  hsnames[p] = name;
}

}  // namespace

void centretext(const String& text, int x, int y) {
  const int w = TextPixelWidth(text);
  const double left = static_cast<double>(static_cast<float>(x)) - w / 2.0;
  DrawTextAt(text, static_cast<float>(left), static_cast<float>(y));
}

void entername(int score) {
  SetColor(255, 255, 255);
  ResetKeys();  // nothing typed during the game reaches the name
  loadscores();
  if (score < hsscores[hscount - 1]) return;
  String name = "AAA";
  int cursor = 1;
  for (;;) {
    Cls();
    drawentryscreen(score, name, cursor);
    const int code = NextTypedChar();  // one character a frame; the rest wait their turn
    if (code == kKeyEnter) {
      insertscore(score, name);
      savescores();
      ResetKeys();
      return;
    }
    if (code != 0) {
      const String s = UpperCaseAscii(StringFromCharCode(code));
      if (FindInString(kAllowed, s, 1) != 0) typeinto(name, cursor, s);
    }
    PresentFrame(kPresentScheduled);
    checkquit();
  }
}
