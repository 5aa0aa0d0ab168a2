#pragma once
// A tool bar of image buttons that also holds other controls, and a status
// bar of text panels. Geometry in twips.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"

class QLabel;
class QToolButton;

namespace zarn::platform {

enum class ToolIcon { New, Open, Print, Delete };

class ToolBar : public Control, public Container {
public:
  explicit ToolBar(Container &parent);
  QWidget *Widget() const override { return w_; }
  /// Buttons line up from the left edge in the order they are added.
  void AddButton(const std::string &key, const std::string &tool_tip, ToolIcon icon);
  /// As the user's click on the button with this key.
  void ClickButton(const std::string &key);
  std::function<void(const std::string &key)> OnButtonClick;

private:
  std::map<std::string, QToolButton *> buttons_;
};

class StatusBar : public Control {
public:
  StatusBar(Container &parent, int panels);
  void SetPanelText(int panel, const std::string &s); ///< panels from 1
  std::string PanelText(int panel) const;
  void SetPanelWidth(int panel, int twips);
  int PanelWidth(int panel) const;
  /// The one-line text of the bar; kept while the bar shows its panels.
  void SetSimpleText(const std::string &s) { simple_text_ = s; }
  const std::string &SimpleText() const { return simple_text_; }

private:
  std::vector<QLabel *> panels_;
  std::vector<int> widths_;
  std::string simple_text_;
};

} // namespace zarn::platform
