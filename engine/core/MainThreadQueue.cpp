/*
 * Collects tasks from other threads under a lock and runs them in drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but run without it, so a task can itself post.
    run.swap(tasks_);
  }
  for (auto& t : run) t();
  return run.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
