#pragma once
// Small helpers of the framework: the two cubic easings, the timer text and the save file's
// JSON writer.
#include <string>

#include "platform/json.h"

namespace quorvel::Utilities {

float EaseIn(float t);   // t³
float EaseOut(float t);  // 1 − (1 − t)³

// Minutes and seconds joined by ":", each with at least two digits (3725 → "62:05").
// Negative input counts as 0.
std::string FormatTimer(int seconds);

// The save file's text: objects as {"key":value,…} in member order, arrays as […], strings
// quoted with JSON escaping, booleans as true/false, integers as digits, numbers with a
// fraction as 32-bit floats in the shortest decimal text with a point (never an exponent);
// no white space. A float that is not finite is written as 0.
std::string ConvertToJsonString(const eng::Json& value);

}  // namespace quorvel::Utilities
