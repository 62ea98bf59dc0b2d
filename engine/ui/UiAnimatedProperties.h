#pragma once
// The UI properties that clips and animators can drive by name, besides the transform and
// activation: "anchoredPosition" (x, y) of a RectTransform, "color" (r, g, b, a) of a Graphic
// and "alpha" of a CanvasGroup (or, without one, of the Graphic's colour).

void RegisterUiAnimatedProperties();
