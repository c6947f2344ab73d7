/*
 * Draws uniform integers from a 64-bit Mersenne Twister: InRange maps raw outputs onto the span by
 * rejection, and SetSeed stores the seed beside reseeding so Seed can report it.
 */
#include "framework/Random.h"

#include <limits>

#include "framework/Exceptions.h"

Random::Random() {
  std::random_device entropy;
  SetSeed((quint64(entropy()) << 32) ^ entropy());
}

void Random::SetSeed(quint64 seed) {
  seed_ = seed;
  engine_.seed(seed);
}

qint64 Random::InRange(qint64 low, qint64 high) {
  if (high < low) {
    throw OutOfBoundsException(QStringLiteral("No integer lies from %1 to %2.").arg(low).arg(high));
  }
  constexpr quint64 kMax = std::numeric_limits<quint64>::max();
  const quint64 span = quint64(high) - quint64(low);
  // The span reaches kMax only for the full qint64 range, where every raw value already fits.
  if (span == kMax) return qint64(quint64(low) + engine_());
  // Rejecting the top of the engine's range keeps every value equally likely.
  const quint64 count = span + 1;
  const quint64 limit = kMax - kMax % count;
  quint64 value;
  do {
    value = engine_();
  } while (value >= limit);
  return qint64(quint64(low) + value % count);
}
