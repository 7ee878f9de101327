#pragma once
// A text entry field. The text is kept exactly as given (any UTF-8, also empty); with a
// character limit above 0 it is cut to that many characters (code points, never inside one).
// Changing the text runs onValueChanged; finishing the entry (endEdit) runs onEndEdit with
// the text. Each list: scene bindings in order (passValue ones get the text), then code listeners.
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/ui/BoundCall.h"

namespace engine {

class InputField : public Component {
 public:
  std::vector<BoundCall> onValueChanged;
  std::vector<BoundCall> onEndEdit;
  CallbackList<const std::string&> onValueChangedListeners;
  CallbackList<const std::string&> onEndEditListeners;

  const std::string& text() const { return text_; }
  void setText(const std::string& t);

  int characterLimit() const { return limit_; }
  // 0 = unlimited; a negative limit writes an error line and changes nothing.
  void setCharacterLimit(int n);

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  void endEdit();                      // the player finished typing (return key, focus lost)
  void submit(const std::string& t) {  // what the player's whole entry does: type, then finish
    setText(t);
    endEdit();
  }

 private:
  std::string text_;
  int limit_ = 0;
  bool interactable_ = true;
};

// The first n code points of UTF-8 text (bytes that do not start a code point stay with the
// one before them).
std::string utf8Prefix(const std::string& s, std::size_t n);

}  // namespace engine
