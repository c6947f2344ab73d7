#pragma once

#include <QColor>
#include <optional>

// An opaque-by-default RGB colour as the program states it.
struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  static constexpr Color RGB(int r, int g, int b) { return Color{r, g, b, 255}; }
  QColor ToQColor() const { return QColor(red, green, blue, alpha); }
  bool operator==(const Color&) const = default;
};

// A colour for the light appearance and, optionally, one for the dark appearance.
class ColorGroup {
 public:
  explicit ColorGroup(Color light, std::optional<Color> dark = std::nullopt)
      : light_(light), dark_(dark) {}
  Color Light() const { return light_; }
  Color Resolve(bool darkAppearance) const { return darkAppearance && dark_ ? *dark_ : light_; }

 private:
  Color light_;
  std::optional<Color> dark_;
};
