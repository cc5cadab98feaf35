// The web panel as a pilot uses it: panelsim --web runs headless on a free loopback port (on
// the test database with a bad row, whose warning the page shows until a click hides it) and
// Debian's Chromium, driven by playwright-core, powers the CDU on with a click on ON/OFF DIM,
// waits for the INIT page, types a waypoint into the FPL page with clicks and with the
// keyboard, and compares the 11 lines the page shows (read from the DOM: the text, the lit
// columns, their colours, where they stand on the face) with panelsim's own screen of the same
// moment. A second browser, a touch device with a smaller window, shows the same lines and its
// tap on the switch gauge reaches both. A third, turned away while every watcher's place is
// taken, gets in by itself when one goes. The screenshot (the FPL page with its entry field
// open) is written to $WEB_SCREENSHOT, else to web.png in the build tree (docs/web.md says how
// it reaches docs/).
//
// Set by CTest: PANELSIM (the program), NAVDB (the test database), KEYPAD_LAYOUT (the key table,
// read for where the keys are), SCREENSHOT (the build tree's picture). CHROMIUM names the
// browser when it is not `chromium` on PATH. Exit status 77 (skipped) when Chromium or
// playwright-core is not installed: scripts/setup installs both.
import { spawn } from "node:child_process";
import { connect } from "node:net";
import { accessSync, appendFileSync, constants, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import assert from "node:assert/strict";
import test from "node:test";

const Skip = 77;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  return null;
}

const chromiumPath = findChromium();
if (chromiumPath === null) {
  console.log("SKIP: Chromium is not installed (scripts/setup installs Debian's chromium)");
  process.exit(Skip);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.log("SKIP: playwright-core is not installed in tests/web/node_modules (scripts/setup runs npm ci there)");
  process.exit(Skip);
}

// Where each key is on the face, in design units of the 382 x 420 face: the gauge's own table.
const keys = {};
for (const [, name, x, y] of readFileSync(process.env.KEYPAD_LAYOUT, "utf8")
  .matchAll(/\{"(\w+)", "[^"]*", \d, (\d+), (\d+)\}/g))
  keys[name] = { x: Number(x), y: Number(y) };
const KeyWidth = 34, KeyHeight = 28, DesignWidth = 382;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts panelsim headless on a free port; resolves with its process and the page's address.
function startPanelsim(simTemp, db, routes) {
  const child = spawn(process.env.PANELSIM,
    ["--web", "0", "--no-terminal", "--db", db, "--routes", routes],
    { env: { ...process.env, TMPDIR: simTemp }, stdio: ["ignore", "inherit", "pipe"] });
  return new Promise((resolve, reject) => {
    let err = "";
    const timer = setTimeout(() => reject(new Error("panelsim did not start serving: " + err)), 30000);
    child.stderr.on("data", (chunk) => {
      err += chunk;
      const served = /served on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(err);
      if (served) {
        clearTimeout(timer);
        resolve({ child, url: served[1] });
      }
    });
    child.on("exit", (code) => reject(new Error(`panelsim exited with ${code}: ${err}`)));
  });
}

// The lines as the page shows them: each line's text and its lit columns (first, last).
function readDom(page) {
  return page.evaluate(() => ({
    version: document.body.dataset.version,
    lines: [...document.querySelectorAll(".line")].map((line) => {
      let column = 0, lit = null;
      for (const run of line.children) {
        if (run.classList.contains("lit")) lit = [column, column + run.textContent.length - 1];
        column += run.textContent.length;
      }
      return { text: line.textContent, lit };
    }),
  }));
}

// The same from panelsim's screen ("NN HS HE |text|"): a column is lit when it lies within
// the highlight and within the text.
function parseScreen(screen) {
  return screen.trimEnd().split("\n").map((row) => {
    const [, start, end, text] = /^\d\d (-?\d+) (-?\d+) \|(.*)\|$/.exec(row);
    const first = Math.max(Number(start), 0), last = Math.min(Number(end), text.length - 1);
    return { text, lit: first <= last ? [first, last] : null };
  });
}

// The pages' lines and panelsim's screen at one moment: all of the same published version.
async function sameMoment(pages, url) {
  for (let attempt = 0; attempt < 100; attempt++) {
    const before = await fetch(url + "screen");
    const screen = await before.text();
    const doms = [];
    for (const page of pages) doms.push(await readDom(page));
    const after = await fetch(url + "screen");
    await after.text();
    const version = before.headers.get("x-view-version");
    if (version === after.headers.get("x-view-version") && doms.every((dom) => dom.version === version))
      return { screen: parseScreen(screen), doms: doms.map((dom) => dom.lines) };
    await sleep(50);
  }
  throw new Error("the pages never caught up with panelsim's screen");
}

// Asserts that every page shows panelsim's screen; returns the lines shown.
async function expectSameLines(pages, url) {
  const { screen, doms } = await sameMoment(pages, url);
  for (const dom of doms) assert.deepEqual(dom, screen);
  return doms[0];
}

// A left click at the centre of a key, as shown on this page's scaled face.
async function clickKey(page, name) {
  const face = await page.locator("#face").boundingBox();
  const scale = face.width / DesignWidth;
  const key = keys[name];
  await page.mouse.click(face.x + (key.x + KeyWidth / 2) * scale, face.y + (key.y + KeyHeight / 2) * scale);
}

// An event stream opened by hand; resolves with its socket and the status of its answer.
function openStream(url) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname, () =>
      socket.write(`GET /events HTTP/1.1\r\nHost: ${hostname}:${port}\r\n\r\n`));
    let received = "";
    socket.on("data", (chunk) => {
      received += chunk;
      const status = /^HTTP\/1\.1 (\d+)/.exec(received);
      if (status && (status[1] !== "200" || received.includes("data: "))) resolve({ socket, status: Number(status[1]) });
    });
    socket.on("error", reject);
    setTimeout(() => reject(new Error("no answer to GET /events: " + received)), 10000);
  });
}

function waitForLine(page, n, text) {
  return page.waitForFunction(([n, text]) => document.querySelector(`.line[data-line="${n}"]`).textContent.includes(text),
    [n, text], { timeout: 20000 });
}

test("the CDU in a browser", async (t) => {
  const screenshot = process.env.WEB_SCREENSHOT || process.env.SCREENSHOT;
  const simTemp = mkdtempSync(join(tmpdir(), "web-test-"));
  // The test database with one bad row, whose warning the page shows.
  const db = join(simTemp, "navdb");
  cpSync(process.env.NAVDB, db, { recursive: true });
  appendFileSync(join(db, "fixes.csv"), "BADROW,north,east,US-WA\n");
  const { child, url } = await startPanelsim(simTemp, db, join(simTemp, "routes"));
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    const pilot = await (await browser.newContext({ viewport: { width: 900, height: 600 } })).newPage();
    await pilot.goto(url);
    await pilot.waitForFunction(() => document.body.dataset.version && document.querySelector("#face").complete);

    await t.test("the face fills the window and the lines stand in their text boxes", async () => {
      const face = await pilot.locator("#face").boundingBox();
      // The panel (382 + 16 + 47 x 420 as installed) fitted to 900 x 600: 600 / 420 per pixel.
      const scale = 600 / 420;
      assert.ok(Math.abs(face.width - 382 * scale) < 1 && Math.abs(face.height - 600) < 1, JSON.stringify(face));
      const line = await pilot.locator('.line[data-line="11"]').boundingBox();
      assert.ok(Math.abs(line.x - face.x - 57 * scale) < 1 && Math.abs(line.y - face.y - 182 * scale) < 1);
      assert.ok(Math.abs(line.width - 260 * scale) < 1 && Math.abs(line.height - 15 * scale) < 1);
      await expectSameLines([pilot], url);
    });

    await t.test("the library's warning about the database shows until a click hides it", async () => {
      const box = pilot.locator("#messages");
      await box.waitFor({ state: "visible", timeout: 10000 });
      assert.equal(await box.textContent(), `ZELK: ${db}: 1 bad rows skipped (fixes.csv 1)`);
      await box.click();
      assert.equal(await box.isHidden(), true);
    });

    await t.test("a click on ON/OFF DIM powers the unit on; INIT follows the credit page", async () => {
      await clickKey(pilot, "ONOFF");
      await waitForLine(pilot, 10, "SELF TEST OK");
      await waitForLine(pilot, 1, "INIT");
      await expectSameLines([pilot], url);
    });

    await t.test("a waypoint typed into the FPL page with clicks and the keyboard", async () => {
      for (const name of ["FPL", "L2", "N", "O"]) await clickKey(pilot, name);
      await waitForLine(pilot, 5, " 2 NO");
      // The open entry field is lit (columns 3 to 24 of a shorter text) in the highlight
      // colour; the rest of the line is in the line colour, centred in its box.
      const lines = await expectSameLines([pilot], url);
      assert.deepEqual(lines[4].lit, [3, 7]);
      const look = await pilot.evaluate(() => {
        const line = document.querySelector('.line[data-line="5"]');
        const range = document.createRange();
        range.selectNodeContents(line);
        const text = range.getBoundingClientRect(), box = line.getBoundingClientRect();
        return {
          normal: getComputedStyle(line.children[0]).color,
          lit: getComputedStyle(line.querySelector(".lit")).color,
          back: getComputedStyle(line).backgroundColor,
          offCentre: text.left + text.width / 2 - (box.left + box.width / 2),
          narrower: box.width - text.width,
        };
      });
      assert.equal(look.normal, "rgb(0, 128, 0)");
      assert.equal(look.lit, "rgb(255, 255, 0)");
      assert.equal(look.back, "rgb(0, 0, 0)");
      assert.ok(Math.abs(look.offCentre) < 1 && look.narrower > 100, JSON.stringify(look));
      await pilot.waitForFunction(() => document.querySelector("#switch-image").complete);
      await pilot.screenshot({ path: screenshot });
      console.log(`# screenshot: ${screenshot}`);

      await pilot.keyboard.type("rta");
      await pilot.keyboard.press("Enter");
      await waitForLine(pilot, 1, "WPT NORTA");
      await expectSameLines([pilot], url);
      await pilot.keyboard.press("Enter");  // ACCEPT: back on the FPL page
      await waitForLine(pilot, 5, " 2 NORTA");
      await expectSameLines([pilot], url);
    });

    await t.test("a second browser sees the same lines, and its tap reaches both", async () => {
      const context = await browser.newContext({ viewport: { width: 400, height: 700 }, hasTouch: true });
      const tablet = await context.newPage();
      await tablet.goto(url);
      await tablet.waitForFunction(() => document.body.dataset.version);
      await waitForLine(tablet, 5, " 2 NORTA");
      await expectSameLines([pilot, tablet], url);

      const image = () => pilot.evaluate(() => document.querySelector("#switch-image").getAttribute("src"));
      const before = await image();
      const lever = await tablet.locator("#switch").boundingBox();
      await tablet.touchscreen.tap(lever.x + lever.width / 2, lever.y + lever.height / 2);
      const changed = (src) => document.querySelector("#switch-image").getAttribute("src") !== src;
      await pilot.waitForFunction(changed, before);
      await tablet.waitForFunction(changed, before);
      assert.equal(await tablet.evaluate(() => document.querySelector("#switch-image").getAttribute("src")), await image());
      await context.close();
    });

    await t.test("the panel is centred, the switch beside the unit or below it, whichever draws it larger", async () => {
      const cases = [
        // window, where the switch stands, the scale (CSS pixels per pixel as installed)
        { width: 390, height: 844, below: true, scale: 390 / 382 },  // a phone: the face as wide as the window
        { width: 768, height: 1024, below: true, scale: 768 / 382 },  // a tablet upright
        { width: 1280, height: 800, below: false, scale: 800 / 420 },
      ];
      for (const c of cases) {
        const context = await browser.newContext({ viewport: { width: c.width, height: c.height }, hasTouch: true });
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => document.body.dataset.version && document.querySelector("#face").complete);
        const face = await page.locator("#face").boundingBox(), lever = await page.locator("#switch").boundingBox();
        const what = `${c.width}x${c.height}: ${JSON.stringify({ face, lever })}`;
        assert.ok(Math.abs(face.width - 382 * c.scale) < 1, what);
        const left = Math.min(face.x, lever.x), right = Math.max(face.x + face.width, lever.x + lever.width);
        const top = Math.min(face.y, lever.y), bottom = Math.max(face.y + face.height, lever.y + lever.height);
        assert.ok(Math.abs(left - (c.width - right)) < 1 && Math.abs(top - (c.height - bottom)) < 1, "centred " + what);
        if (c.below) {
          assert.ok(lever.y >= face.y + face.height, "below " + what);
          assert.ok(Math.abs(lever.x + lever.width / 2 - (face.x + face.width / 2)) < 1, "under the middle " + what);
        } else {
          assert.ok(lever.x >= face.x + face.width && Math.abs(lever.y - face.y) < 1, "beside " + what);
        }
        await context.close();
      }
    });

    await t.test("a browser turned away while every watcher's place is taken gets in when one goes", async () => {
      const streams = [];
      try {
        for (let n = 0; n < 40; n++) {
          const stream = await openStream(url);
          if (stream.status !== 200) {
            stream.socket.destroy();
            break;
          }
          streams.push(stream.socket);
        }
        assert.ok(streams.length > 0 && streams.length <= 31, `${streams.length} streams`);  // the pilot holds one
        const context = await browser.newContext({ viewport: { width: 400, height: 300 } });
        const late = await context.newPage();
        await late.goto(url);
        await late.waitForFunction(() => document.querySelector("#status").textContent.includes("reconnecting"));
        assert.equal(await late.evaluate(() => document.body.dataset.version), undefined);
        streams.pop().destroy();
        await late.waitForFunction(() => document.body.dataset.version, null, { timeout: 20000 });
        await waitForLine(late, 5, " 2 NORTA");
        await context.close();
      } finally {
        for (const socket of streams) socket.destroy();
      }
    });
  } finally {
    await browser.close();
    child.kill("SIGTERM");
  }
  const { code, signal } = await exited;
  assert.equal(code, 0, `panelsim ended with ${code} ${signal}`);
  assert.deepEqual(readdirSync(simTemp).filter((name) => name.startsWith("panelsim-")), []);  // removed in order
  rmSync(simTemp, { recursive: true, force: true });
});
