/*
 * Turns the hooks and calls a component receives into text lines of the form id:what, so a test
 * can compare their order across several objects. Recorders that share a journal append to it as
 * the calls come in, which makes the order of the lines the order of the calls.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace testing_support {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& who, const std::string& what) { lines.push_back(who + ":" + what); }
  // The colon is part of the match, so asking for "r" skips the lines of "r2"; name and colon are
  // cut from what comes back.
  std::vector<std::string> of(const std::string& who) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.rfind(who + ":", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
  }
  // Compares whole lines, so the entry needs its id, as in "r:update".
  int count(const std::string& entry) const {
    int n = 0;
    for (auto& l : lines) n += l == entry;
    return n;
  }
};

class Recorder : public engine::Component {
 public:
  static inline Journal* current = nullptr;  // for hooks that run before `journal` is set
  Journal* journal = nullptr;
  std::string id = "r";
  int value = 0;         // a field set before waking
  int seenAtAwake = -1;  // what awake saw of it
  bool recordFrames = true;
  int calls = 0;
  std::string lastArg;

  void awake() override {
    seenAtAwake = value;
    rec("awake");
  }
  void onEnable() override { rec("onEnable"); }
  void onDisable() override { rec("onDisable"); }
  void start() override { rec("start"); }
  void fixedUpdate() override {
    if (recordFrames) rec("fixedUpdate");
  }
  void update() override {
    if (recordFrames) rec("update");
  }
  void lateUpdate() override {
    if (recordFrames) rec("lateUpdate");
  }
  void onGui() override {
    if (recordFrames) rec("onGui");
  }
  void onDestroy() override { rec("onDestroy"); }

  void Ping() {
    ++calls;
    rec("Ping");
  }
  void Say(std::string s) {
    lastArg = s;
    rec("Say:" + s);
  }
  void Add(int n) {
    value += n;
    rec("Add:" + std::to_string(n));
  }
  int Twice(int n) const { return 2 * n; }

  engine::Routine WaitScaled(float s) {
    rec("routine-begin");
    co_await engine::wait::seconds(s);
    rec("routine-end");
  }
  engine::Routine WaitReal(float s) {
    co_await engine::wait::realSeconds(s);
    rec("real-end");
  }

 private:
  void rec(const std::string& what) {
    // The recorder's own journal wins over the shared one; with neither set the line is dropped.
    if (Journal* j = journal ? journal : current) j->add(id, what);
  }
};

}  // namespace testing_support
