// The expression evaluator of "cmath": arithmetic, comparisons, whole-number
// and bitwise operators and a few functions on real numbers.
#pragma once

#include <string_view>

#include "base/battle_random.h"

namespace mandibax {

enum class EvalStatus {
    Ok,
    Invalid,      // the expression cannot be evaluated; "cmath" reports it
    LineFailure,  // a run-time failure of the whole program line
};

// Evaluates `text` (lower case). "rnd" draws from `random`. On Ok, `value`
// holds the result; otherwise it is left unchanged.
EvalStatus evaluate_expression(std::string_view text, BattleRandom& random, double& value);

}  // namespace mandibax
