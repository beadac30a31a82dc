// Interface targets: buttons fire on a tap that begins and ends on them, click blockers swallow
// taps, input fields take focus from a tap and text from the keyboard or automation.
#include "platform/ui.h"

#include "engine/draw_order.h"
#include "engine/frame_steps.h"
#include "engine/runtime.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/input.h"

namespace eng {
namespace {
// An ObjRef rather than a pointer, because the target may be destroyed between the touch's
// beginning and its end; get() then gives null and the tap is dropped.
ObjRef gPressed;        // the target under the touch when it began
ObjRef gFocusedObject;  // object of the focused input field
InputField* gFocused = nullptr;

// A disabled component does not count, so a tap passes through an object whose only Button is
// disabled. A Button that is enabled but not interactable still counts: it takes the tap and
// Dispatch declines to fire it.
bool IsTarget(const SceneObject& o) {
  auto usable = [](const Component* c) { return c && c->enabled; };
  return usable(o.GetComponent<Button>()) || usable(o.GetComponent<ClickBlocker>()) ||
         usable(o.GetComponent<InputField>());
}

// Drops bytes that are not valid UTF-8 and control characters: typed text is outside input.
std::string CleanUtf8(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // stray continuation byte such as 0x80 matches no case, gets 0 and is skipped alone.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > in.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) ok = false;
    if (ok && len == 1 && (c < 0x20 || c == 0x7F)) ok = false;
    if (ok) out.append(in, i, len);
    // After a bad sequence only its first byte is skipped, so a good character right behind it
    // survives: E2 41 42 loses E2 and keeps "AB".
    i += ok ? len : 1;
  }
  return out;
}

// Counts code points by leaving out continuation bytes, so a two-byte "é" counts as one towards
// characterLimit.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void Button::Click() {
  auto listeners = listeners_;  // a listener may change the list
  for (auto& l : listeners)
    if (l) l();
}

SceneObject* UiTargetAt(Vec2 worldPoint) {
  SceneObject* best = nullptr;
  DrawKey bestKey{};
  const auto order = World::Get().TreeOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    SceneObject* o = order[i];
    if (!o->ActiveInHierarchy() || !IsTarget(*o) || !o->WorldGroupBlocksTaps() || !ColliderHit(*o, worldPoint))
      continue;
    // The index in tree order goes into the key, so i must count every object in the walk,
    // including those skipped above. The target whose key draws last wins, which is the one seen
    // on top.
    const DrawKey key = DrawKeyOf(*o, i);
    if (!best || DrawsBefore(bestKey, key)) {
      best = o;
      bestKey = key;
    }
  }
  return best;
}

InputField* InputField::Focused() {
  // gFocused is a raw pointer, so it is handed out only while the ref to its object still
  // resolves.
  if (!gFocused || !gFocusedObject.get()) return nullptr;
  return gFocused;
}

void InputField::Focus() {
  // The previous field is blurred first, so its onEndEdit runs before this field takes over the
  // shared focus state.
  if (InputField* f = Focused(); f && f != this) f->Blur();
  focused = true;
  gFocused = this;
  gFocusedObject = &object();
}

void InputField::Blur() {
  // Focus is released before onEndEdit runs, so the callback may focus another field without this
  // call undoing it. A second Blur finds was false and reports nothing.
  const bool was = focused;
  focused = false;
  if (gFocused == this) {
    gFocused = nullptr;
    gFocusedObject = ObjRef();
  }
  if (was && onEndEdit) onEndEdit(text);
}

void InputField::Insert(const std::string& utf8) {
  std::string clean = CleanUtf8(utf8);
  // A limit of zero or less means no limit.
  if (characterLimit > 0) {
    const size_t room = Utf8Length(text) >= static_cast<size_t>(characterLimit)
                            ? 0
                            : static_cast<size_t>(characterLimit) - Utf8Length(text);
    std::string cut;
    size_t n = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(clean[i]);
      // Stops only at the start of a character, so the last one accepted keeps all its bytes. With
      // room for 2, "aéb" is cut to "aé"; with room 0 nothing is kept and onValueChanged does not
      // run.
      if ((c & 0xC0) != 0x80 && n++ == room) break;
      cut += clean[i];
    }
    clean = cut;
  }
  if (clean.empty()) return;
  text += clean;
  if (onValueChanged) onValueChanged(text);
}

void InputField::OnFrame() {
  if (!focused || Focused() != this) return;
  if (!input::TypedText().empty()) Insert(input::TypedText());
  if (input::BackspacePressed() && !text.empty()) {
    // Steps back over continuation bytes to the lead byte, so one backspace removes a whole code
    // point and leaves valid UTF-8.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    if (onValueChanged) onValueChanged(text);
  }
  // Enter is handled last, so onEndEdit receives the text typed or erased in this same frame.
  if (input::KeyPressed("enter")) Blur();
}

namespace ui {

void Dispatch() {
  if (input::TouchCount() == 0) return;
  const input::Touch t = input::GetTouch(0);
  const Vec3 w = camera::ScreenToWorld(t.position);
  if (t.phase == input::TouchPhase::Began) {
    SceneObject* target = UiTargetAt(w.xy());
    gPressed = target;
    // A touch that begins anywhere but on an enabled input field takes the focus away, even when
    // it lands on a button or on nothing.
    InputField* field = target ? target->GetComponent<InputField>() : nullptr;
    if (field && field->enabled) field->Focus();
    else if (InputField* f = InputField::Focused()) f->Blur();
  } else if (t.phase == input::TouchPhase::Ended) {
    SceneObject* pressed = gPressed.get();
    gPressed = ObjRef();
    // The target is looked up again at the release point, so sliding off cancels the tap, as does
    // something else now covering the pressed object.
    if (!pressed || UiTargetAt(w.xy()) != pressed) return;
    Button* b = pressed->GetComponent<Button>();
    if (b && b->enabled && b->interactable && pressed->WorldGroupInteractable()) b->Click();
  } else if (t.phase == input::TouchPhase::Canceled) {
    gPressed = ObjRef();
  }
}

// Drops the focus without calling onEndEdit, unlike Blur.
void Reset() {
  gPressed = ObjRef();
  gFocused = nullptr;
  gFocusedObject = ObjRef();
}

}  // namespace ui
}  // namespace eng

namespace eng {

float TextWidth(const std::string& utf8, float size, bool bold) {
  if (utf8.empty() || size <= 0) return 0.0f;
  // The backend answers in units of the font size, and a negative answer means it has no width to
  // give. The estimate below then applies: 4 characters at size 10 give 0.66 * 10 * 4 = 26.4.
  const float em = RT().backend ? RT().backend->TextWidthEm(utf8, bold) : -1.0f;
  if (em >= 0) return em * size;
  // No font to ask: about the average advance of the bold face.
  size_t chars = 0;
  for (char c : utf8) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 0.66f * size * static_cast<float>(chars);
}

}  // namespace eng
