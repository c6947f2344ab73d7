#pragma once

#include <QtGlobal>
#include <random>

// A generator of uniformly distributed integers. Each call takes numbers from one sequence,
// so a generator given the same seed gives the same draws.
class Random {
 public:
  Random();  // seeded from the system's entropy source
  quint64 Seed() const { return seed_; }
  void SetSeed(quint64 seed);
  // A uniformly random integer from `low` to `high`, both included; raises
  // OutOfBoundsException when `high` is below `low`.
  qint64 InRange(qint64 low, qint64 high);

  // Whether both give the same numbers from here on.
  bool operator==(const Random& other) const = default;

 private:
  quint64 seed_;
  std::mt19937_64 engine_;
};
