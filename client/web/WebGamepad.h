#pragma once
// The gamepad for the browser build: the browser's GLFW has joysticks but not GLFW's gamepad
// layer, so this header gives the window's gamepad reading (client/WindowInput.cpp) that
// layer's names, read from the browser's own gamepads in their standard layout (A, B, X, Y,
// bumpers, triggers, back, start, stick presses, d-pad, guide). Only pads the browser reports
// in the standard layout count as gamepads.
#ifndef GLFW_GAMEPAD_AXIS_LEFT_X
#define GLFW_GAMEPAD_AXIS_LEFT_X 0
#define GLFW_GAMEPAD_AXIS_LEFT_Y 1
#define GLFW_GAMEPAD_AXIS_RIGHT_X 2
#define GLFW_GAMEPAD_AXIS_RIGHT_Y 3
#define GLFW_GAMEPAD_AXIS_LEFT_TRIGGER 4
#define GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER 5

struct GLFWgamepadstate {
  unsigned char buttons[15];  // GLFW's order: A B X Y, bumpers, back, start, guide, thumbs, d-pad up right down left
  float axes[6];              // sticks -1..1 (down positive), triggers -1 released to 1
};

int glfwJoystickIsGamepad(int jid);
int glfwGetGamepadState(int jid, GLFWgamepadstate* state);
#endif
