// Adds the frame core's widget classes, and the drawing widgets of the shapes
// below it, to the UI loader's table.
#pragma once

void RegisterFrameWidgets();
