#pragma once
#include <string>
#include <vector>

namespace bench {

// The boards a player meets on the way through `start`: every fifth position along a shortest
// solution of it, each as it stands and then with one more empty bonus flask at a time, up to
// `bonusFlasks` more, in that order (the first is `start` itself). Empty when it has no solution.
std::vector<std::vector<std::string>> SolutionPositions(const std::vector<std::string>& start,
                                                        int bonusFlasks);

}  // namespace bench
