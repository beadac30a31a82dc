#pragma once
// Building blocks of the demo network's screens: labels, tinted surfaces, pictures, buttons
// and the "Ad" badge. Every part is on the interface layer.
#include <functional>
#include <string>

#include "platform/scene.h"

namespace sdk::demo {

inline constexpr eng::Color kBadge = eng::Color::Rgb255(255, 196, 38);
inline constexpr eng::Color kBadgeText = eng::Color::White();
inline constexpr eng::Color kMuted = eng::Color::Rgb255(190, 196, 235);

eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name, eng::Vec3 local);
eng::SceneObject* Label(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, const std::string& text,
                        float size, eng::Color color, eng::Align align = eng::Align::Center, bool bold = true);
eng::SceneObject* Box(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, eng::Vec2 size,
                      eng::Color color, const char* image);
eng::SceneObject* Picture(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, const std::string& image,
                          eng::Vec2 size);
eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, eng::Vec3 local,
                             const std::string& image, eng::Vec2 size, std::function<void()> onClick);
void Badge(eng::SceneObject* parent, eng::Vec3 local, float scale);

}  // namespace sdk::demo
