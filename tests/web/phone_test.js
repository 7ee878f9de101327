// The browser build on a phone: the served page in headless Chromium on a landscape phone's
// viewport (844 x 390 CSS pixels, touch, a device pixel ratio of 3 or --dpr), played with touches as a
// player plays it: the intro skipped, a name typed on the phone's keyboard, a race set up and
// started, driven with the gas held under one finger while another steers; then the page
// reloaded, and the progress found kept. Screenshots go to the artefacts folder.
//
//   node tests/web/phone_test.js --site build-web --out build/test-artifacts/web \
//        [--chromium /usr/bin/chromium] [--modules .cache/browser-test/node_modules] [--timeout 150]
//
// It reads what a player sees through the page's probe (client/web/PageProbe.h: the scene,
// what a label reads, where a control is drawn) and through screenshots; it plays only with
// touches, the phone keyboard's text and the browser's back. Exit 0 when every check holds,
// 1 with the failed check, 2 for a bad command line or a missing browser.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

function options() {
  const o = {chromium: '/usr/bin/chromium', timeout: 150, dpr: 3};
  const a = process.argv.slice(2);
  for (let i = 0; i < a.length; i += 2) {
    const key = a[i].replace(/^--/, ''), value = a[i + 1];
    if (value === undefined || !['site', 'out', 'chromium', 'modules', 'timeout', 'dpr'].includes(key)) {
      console.error('usage: phone_test.js --site DIR --out DIR [--chromium PATH] [--modules DIR] [--timeout S] [--dpr R]');
      process.exit(2);
    }
    o[key] = key === 'timeout' || key === 'dpr' ? Number(value) : value;
  }
  if (!o.site || !o.out || !(o.timeout > 0) || !(o.dpr >= 1 && o.dpr <= 4)) {
    console.error('phone_test.js needs --site and --out, a timeout above 0 and a ratio from 1 to 4');
    process.exit(2);
  }
  return o;
}

const opt = options();
let puppeteer;
try {
  puppeteer = require(opt.modules ? path.resolve(opt.modules, 'puppeteer-core') : 'puppeteer-core');
} catch (e) {
  console.error('puppeteer-core is missing (scripts/browser-test-deps.sh installs it): ' + e.message);
  process.exit(2);
}
if (!fs.existsSync(opt.chromium)) {
  console.error('no browser at ' + opt.chromium + ' (scripts/install-deps.sh installs chromium)');
  process.exit(2);
}
if (!fs.existsSync(path.join(opt.site, 'index.html')) || !fs.existsSync(path.join(opt.site, 'kestrel.wasm'))) {
  console.error('no browser build in ' + opt.site);
  process.exit(2);
}
fs.mkdirSync(opt.out, {recursive: true});
fs.rmSync(path.join(opt.out, 'failed.png'), {force: true});

class Failure extends Error {}
function check(ok, what) {
  if (!ok) throw new Failure(what);
  console.log('ok: ' + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---------------- the page, served as a web server serves it ----------------

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.ttf': 'font/ttf', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png'};

function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.resolve(base, '.' + (url.endsWith('/') ? url + 'index.html' : url));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------- screenshots: PNG read back, as a person looks at them ----------------

// RGBA pixels of an 8-bit, non-interlaced PNG (what the browser's screenshots are).
function decodePng(buf) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), kind = buf.toString('ascii', at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6)) throw new Error('unexpected PNG form');
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = row[x * bpp];
      out[(y * width + x) * 4 + 1] = row[x * bpp + 1];
      out[(y * width + x) * 4 + 2] = row[x * bpp + 2];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? row[x * bpp + 3] : 255;
    }
    [prev, row] = [row, prev];
  }
  return {width, height, pixels: out};
}

// How much a picture shows: the spread of its brightness and the number of distinct colours
// (in steps of 16 per channel).
function looks(img) {
  let n = 0, sum = 0, sum2 = 0;
  const colours = new Set();
  for (let i = 0; i < img.pixels.length; i += 4 * 7) {
    const r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
    const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    sum += l;
    sum2 += l * l;
    ++n;
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
  }
  const mean = sum / n;
  return {spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), colours: colours.size};
}

// The mean difference per channel (0 to 255) between two pictures of the same size, over the
// rows from top to bottom (fractions of the height).
function difference(a, b, top, bottom) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let sum = 0, n = 0;
  for (let y = Math.floor(a.height * top); y < Math.floor(a.height * bottom); y += 3)
    for (let x = 0; x < a.width; x += 3) {
      const i = (y * a.width + x) * 4;
      sum += Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
             Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
      n += 3;
    }
  return sum / n;
}

// ---------------- the test ----------------

async function page0(browser) {
  const pages = await browser.pages();
  return pages[pages.length - 1];
}

async function main() {
  const server = await serve(opt.site);
  const site = 'http://127.0.0.1:' + server.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrel-phone-'));
  const browser = await puppeteer.launch({
    executablePath: opt.chromium,
    headless: true,
    userDataDir: profile,
    dumpio: !!process.env.KESTREL_BROWSER_LOG,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--mute-audio'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push('console error: ' + m.text());
      else if (process.env.KESTREL_BROWSER_LOG) console.log('page: ' + m.text());
    });
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: opt.dpr, isMobile: true, hasTouch: true,
                            isLandscape: true});
    const cdp = await page.createCDPSession();
    if (process.env.KESTREL_BROWSER_LOG)
      await page.evaluateOnNewDocument(() => {
        for (const t of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
          window.addEventListener(t, (e) => console.log(t + ' changed ' + [...e.changedTouches].map((c) => c.identifier + '@' + c.clientX + ',' + c.clientY).join(' ') + ' all ' + [...e.touches].map((c) => c.identifier).join(' ')), true);
      });

    const probe = (q) => page.evaluate((q) => (window.Module && Module.kestrelProbe ? Module.kestrelProbe(q) : ''), q);
    async function waitFor(what, test, seconds = 30) {
      const until = Date.now() + seconds * 1000;
      for (;;) {
        const v = await test();
        if (v) return v;
        if (Date.now() > until) throw new Failure('waited ' + seconds + ' s for ' + what);
        await sleep(150);
      }
    }
    // A check of what should come about within some seconds (the frames run a few times a
    // second here).
    async function expectSoon(what, test, seconds = 15) {
      await waitFor(what, test, seconds);
      console.log('ok: ' + what);
    }
    const waitScene = (name, s) => waitFor('the scene ' + name, async () => (await probe('scene')) === name, s);
    // The middle of a control, in CSS pixels, once it is drawn on the page and has come to
    // rest (a panel sliding in carries its controls along).
    async function middleOf(name, seconds) {
      let last = '';
      const box = await waitFor(name + ' on screen', async () => {
        const text = await probe('box ' + name);
        const b = text.split(' ').map(Number);
        const resting = text === last;
        last = text;
        if (b.length !== 4 || !(b[2] > 0 && b[3] > 0)) return null;
        const x = b[0] + b[2] / 2, y = b[1] + b[3] / 2;
        return resting && x > 0 && x < 844 && y > 0 && y < 390 ? {x, y} : null;
      }, seconds);
      await sleep(200);
      return box;
    }
    // Fingers, each at a place: every event names the one finger that goes down, moves or
    // comes up, the others staying where they are.
    const fingers = new Map();
    async function touch(type, id, at) {
      if (type === 'touchEnd') fingers.delete(id);
      else fingers.set(id, at);
      const point = {x: at.x, y: at.y, id, radiusX: 12, radiusY: 12, force: 1};
      await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: [point]});
    }
    async function tap(name, seconds) {
      const at = await middleOf(name, seconds);
      if (process.env.KESTREL_BROWSER_LOG) console.log('tap ' + name + ' at ' + JSON.stringify(at));
      await touch('touchStart', 9, at);
      await sleep(60);
      await touch('touchEnd', 9, at);
      await sleep(250);
    }
    async function shot(name) {
      const file = path.join(opt.out, name + '.png');
      const png = await page.screenshot({path: file});
      return decodePng(Buffer.from(png));
    }

    // The first visit: the intro, skipped with a tap.
    const started = Date.now();
    const since = () => ((Date.now() - started) / 1000).toFixed(1) + ' s';
    await page.goto(site + (process.env.KESTREL_BROWSER_LOG ? '?log' : ''), {waitUntil: 'load'});
    await waitScene('Splash', 60);
    console.log('the intro plays after ' + since());
    // The intro opens out of black: a tap before the picture is clear does nothing, so tap
    // again, as a player would, until it is skipped.
    await waitFor('the intro to be skipped', async () => {
      if ((await probe('scene')) === 'Splash') await tap('SkipButton', 30);
      await sleep(500);
      return (await probe('scene')) !== 'Splash';
    }, 60);
    await waitScene('MyMenu', 30);
    console.log('the menu after ' + since());

    // The name, typed on the phone's keyboard into the box over the entry field.
    const name = 'Robin Kestrel';
    check((await probe('shown NameInputPannel')) === '1', 'the first visit asks for a name');
    await tap('NameField');
    await waitFor('the phone keyboard\'s text box to take the focus',
                  () => page.evaluate(() => document.activeElement && document.activeElement.id === 'kestrel-entry'), 10);
    const first = await shot('menu_name_entry');
    const field = async () => probe('text NameField');
    for (const ch of name) await page.keyboard.sendCharacter(ch);
    await expectSoon('the letters typed on the phone reach the name field', async () => (await field()) === name);
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
    await expectSoon('the keyboard\'s Backspace takes letters away', async () => (await field()) === 'Robin Kest');
    for (const ch of 'rel') await page.keyboard.sendCharacter(ch);
    await expectSoon('letters typed after the correction follow it', async () => (await field()) === name);
    await page.keyboard.press('Enter');
    await expectSoon('the entry\'s end puts the phone keyboard away', () => page.evaluate(
        () => document.activeElement === null || document.activeElement.id !== 'kestrel-entry'));
    await tap('NameOkButton');
    await waitFor('the name to be stored', async () => (await probe('store-string PlayerNameString')) === name, 10);
    check((await probe('text DriverNameText')) === name, 'the top bar shows the name');
    const menu = await shot('menu');
    const m = looks(menu);
    check(m.spread > 12 && m.colours > 40, 'the menu is drawn (brightness spread ' + m.spread.toFixed(1) + ', ' +
          m.colours + ' colours)');
    check(difference(first, menu, 0, 1) > 1, 'the name dialog has gone from the menu');

    // A race, set up with taps.
    // Each choice puts its page away before the next page's choice is tapped, as a player
    // waits for the page to change; a tap that a video ad took (it covers the page for a few
    // seconds) is made again once the ad has gone.
    for (const control of ['RideSetupButton', 'ClassicRaceButton', 'Environment0Button', 'SunnyButton', 'NoonButton',
                           'LightTrafficButton']) {
      await waitFor(control + '\'s page to go after a tap', async () => {
        await tap(control);
        const until = Date.now() + 3000;
        while (Date.now() < until) {
          if ((await probe('shown ' + control)) !== '1') return true;
          await sleep(150);
        }
        return false;
      }, 40);
    }
    await waitScene('Scene_Gameplay', 60);
    await tap('ObjectiveOK', 60);
    console.log('the race after ' + since());
    await shot('race_start');

    // Gas held by one finger from the start; the other answers the steering hints, then
    // steers while the gas stays held.
    const gas = await middleOf('GasButton');
    const left = await middleOf('LeftButton');
    const right = await middleOf('RightButton');
    if (process.env.KESTREL_BROWSER_LOG) console.log('gas ' + JSON.stringify(gas) + ' left ' + JSON.stringify(left) + ' right ' + JSON.stringify(right));
    await touch('touchStart', 1, gas);
    const speed = async () => Number(await probe('text SpeedText')) || 0;
    await waitFor('the car to move under the held gas', async () => (await speed()) >= 5, 60);
    const before = await shot('race_gas_held');
    for (let i = 0; i < 20 && (await probe('store-int TUTORIAL')) !== '1'; ++i) {
      for (const hint of [right, left]) {
        await touch('touchStart', 2, hint);
        await sleep(80);
        await touch('touchEnd', 2, hint);
        await sleep(700);
      }
    }
    check((await probe('store-int TUTORIAL')) === '1', 'the steering hints were answered by taps');
    await touch('touchStart', 2, left);
    check(fingers.size === 2, 'two fingers are on the glass at once');
    await expectSoon('the car drives at more than 10 km/h with the gas held while the other finger steers',
                     async () => (await speed()) > 10, 30);
    await sleep(1000);
    const after = await shot('race_steering');
    const r = looks(after);
    check(r.spread > 12 && r.colours > 40, 'the race is drawn (brightness spread ' + r.spread.toFixed(1) + ', ' +
          r.colours + ' colours)');
    const moved = difference(before, after, 0.05, 0.6);
    check(moved > 4, 'the road ahead changed as the car drove (' + moved.toFixed(1) + ' per channel)');
    await touch('touchEnd', 2, left);
    await touch('touchEnd', 1, gas);

    // The browser's back pauses the ride, as the back key does.
    await page.goBack().catch(() => {});
    await waitFor('the pause panel after the browser\'s back', async () => {
      const b = (await probe('box PausePanel')).split(' ').map(Number);
      return b.length === 4 && b[0] + b[2] / 2 > 0 && b[0] + b[2] / 2 < 844 && b[1] + b[3] / 2 > 0 && b[1] + b[3] / 2 < 390;
    }, 20);
    await shot('race_paused');

    console.log('paused after ' + since());
    // Everything kept: the page opened again, the name there without being asked for again.
    await sleep(2000);  // the page copies its store to the browser's storage within a second
    await page.reload({waitUntil: 'load'});
    await waitScene('MyMenu', 90);
    await sleep(1000);
    check((await probe('shown NameInputPannel')) === '0', 'the page opened again does not ask for the name');
    check((await probe('text DriverNameText')) === name, 'the top bar still shows the name');
    check((await probe('store-int ClassicRace')) === '1', 'the ride setup chosen before is kept');
    await shot('menu_after_reload');
    check(problems.length === 0, 'no page errors' + (problems.length ? ': ' + problems.join('; ') : ''));
  } catch (e) {
    if (e instanceof Failure) await page0(browser).then((p) => p && p.screenshot({path: path.join(opt.out, 'failed.png')})).catch(() => {});
    throw e;
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const timer = setTimeout(() => {
  console.error('phone_test.js: not done within ' + opt.timeout + ' s');
  process.exit(1);
}, opt.timeout * 1000);
main().then(() => {
  clearTimeout(timer);
  console.log('the browser build plays on a phone');
  process.exit(0);
}, (e) => {
  clearTimeout(timer);
  console.error(e instanceof Failure ? 'FAILED: ' + e.message : e.stack || String(e));
  process.exit(1);
});
