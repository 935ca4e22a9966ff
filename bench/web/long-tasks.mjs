// Whether the page stays responsive while the game starts: the longest task of the page's main
// thread from the page's first byte until the game's first frame is on screen, in Debian's
// chromium on SwiftShader, read from a performance trace (which, unlike the longtask observer,
// sees tasks under 50 ms too). Prints each run's longest task and what the page ran in it, then
// the median beside the 50 ms a task may take before the page feels stuck ("Starting…" cannot
// move while one runs).
//
//   scripts/build-web && scripts/web-test-deps && node bench/web/long-tasks.mjs [RUNS]
import { serve } from "../../web/server.mjs";
import { inContext, launchChromium, phone, site, waitForFirstFrame } from "../../web/tests/browser.js";

const runs = Number(process.argv[2] ?? 3);
const goalMs = 50;
const firstFrameMark = "flasksort-first-frame";

// The trace's events until it is complete.
async function traced(cdp, body) {
  const events = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", {
    categories: "toplevel,devtools.timeline,blink.user_timing,v8.execute",
    transferMode: "ReportEvents",
  });
  await body();
  await cdp.send("Tracing.end");
  await complete;
  return events;
}

// The longest task of the page's main thread that began before the first frame was on screen,
// with the longest script or event inside it: { ms, what }.
function longestTask(events) {
  const mark = events.find((e) => e.name === firstFrameMark && e.cat.includes("blink.user_timing"));
  if (!mark) {
    throw new Error("the trace has no first-frame mark");
  }
  const mainThreads = new Set(
    events
      .filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain")
      .map((e) => `${e.pid}:${e.tid}`),
  );
  const onMain = (e) => mainThreads.has(`${e.pid}:${e.tid}`) && e.pid === mark.pid;
  const tasks = events.filter(
    (e) => onMain(e) && e.ph === "X" && (e.name === "ThreadControllerImpl::RunTask" || e.name === "RunTask") && e.ts < mark.ts,
  );
  if (tasks.length === 0) {
    throw new Error("the trace has no tasks on the page's main thread");
  }
  const task = tasks.reduce((a, b) => (b.dur > a.dur ? b : a));
  const inside = events.filter(
    (e) => onMain(e) && e.ph === "X" && e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 0,
  );
  const named = inside
    .filter((e) => ["FunctionCall", "EvaluateScript", "EventDispatch", "FireAnimationFrame", "TimerFire", "v8.compile", "v8.run"].includes(e.name))
    .sort((a, b) => b.dur - a.dur)[0];
  const what = named
    ? `${named.name}${named.args?.data?.url ? " " + named.args.data.url.split("/").pop() : ""}${named.args?.data?.functionName ? " " + named.args.data.functionName : ""}`
    : "?";
  const next = [...tasks]
    .sort((a, b) => b.dur - a.dur)
    .slice(1, 5)
    .map((e) => (e.dur / 1000).toFixed(1));
  return { ms: task.dur / 1000, what, tasks: tasks.length, next };
}

const server = await serve(site);
const browser = await launchChromium();
const longest = [];
try {
  console.log(`longest main-thread task from the first byte to the first frame, ${runs} runs`);
  for (let i = 0; i < runs; ++i) {
    const found = await inContext(browser, async (context) => {
      const page = await context.newPage();
      await page.addInitScript((name) => {
        document.addEventListener(name, () => performance.mark(name));
      }, firstFrameMark);
      const cdp = await context.newCDPSession(page);
      const events = await traced(cdp, async () => {
        await page.goto(server.url);
        await waitForFirstFrame(page);
      });
      return longestTask(events);
    }, { ...phone, deviceScaleFactor: 3 });
    console.log(
      `run ${i + 1}: ${found.ms.toFixed(1).padStart(7)} ms of ${found.tasks} tasks, mostly ${found.what}; ` +
        `the next longest ${found.next.join(", ")} ms`,
    );
    longest.push(found.ms);
  }
  const median = [...longest].sort((a, b) => a - b)[Math.floor(longest.length / 2)];
  console.log();
  console.log(
    `${"web: longest task before the first frame (ms)".padEnd(44)} ${median.toFixed(3).padStart(12)} ` +
      `${goalMs.toFixed(3).padStart(12)} ${(median / goalMs).toFixed(2).padStart(8)}  ${median < goalMs ? "met" : "NOT MET"}`,
  );
} finally {
  await browser.close();
  await server.close();
}
