// The shortest solution of a board as the game reports it (colour numbers, bottom to top), by
// breadth-first search: enough for the first levels, which the tests play.
const capacity = 4;

function solved(flasks) {
  return flasks.every(
    (balls) => balls.length === 0 || (balls.length === capacity && balls.every((b) => b === balls[0])),
  );
}

function movesFrom(flasks) {
  const moves = [];
  flasks.forEach((from, i) => {
    if (from.length === 0) {
      return;
    }
    const ball = from[from.length - 1];
    flasks.forEach((to, j) => {
      if (i !== j && to.length < capacity && (to.length === 0 || to[to.length - 1] === ball)) {
        moves.push([i, j]);
      }
    });
  });
  return moves;
}

// [[from, to], ...], or null when the board cannot be solved.
export function solve(start) {
  const key = (flasks) => JSON.stringify(flasks);
  const seen = new Set([key(start)]);
  let frontier = [{ flasks: start, moves: [] }];
  while (frontier.length > 0) {
    const next = [];
    for (const { flasks, moves } of frontier) {
      if (solved(flasks)) {
        return moves;
      }
      for (const [i, j] of movesFrom(flasks)) {
        const after = flasks.map((balls) => balls.slice());
        after[j].push(after[i].pop());
        if (!seen.has(key(after))) {
          seen.add(key(after));
          next.push({ flasks: after, moves: [...moves, [i, j]] });
        }
      }
    }
    frontier = next;
  }
  return null;
}
