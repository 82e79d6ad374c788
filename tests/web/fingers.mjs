// Real touches through the browser's input pipeline (the DevTools protocol's touch events): each
// reaches the page as pointer and touch events, exactly as a finger on a phone's screen does.

export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map(); // id -> {x, y}
  }

  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page));
  }

  point(id) {
    const p = this.down.get(id);
    return { x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 };
  }

  async send(type, ids) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: ids.map((id) => this.point(id)) });
  }

  async press(id, [x, y]) {
    this.down.set(id, { x, y });
    await this.send('touchStart', [...this.down.keys()]);
  }

  async move(id, [x, y]) {
    this.down.set(id, { x, y });
    await this.send('touchMove', [...this.down.keys()]);
  }

  /// Lifts one finger; the others stay down.
  async lift(id) {
    await this.send('touchEnd', [id]);
    this.down.delete(id);
  }

  /// A tap: down, held a tenth of a second, up.
  async tap(at) {
    await this.press(0, at);
    await new Promise((done) => setTimeout(done, 100));
    await this.lift(0);
  }

  /// A drag from `from` to `to` over `ms`, easing in and out as a hand moves; `during(step)` runs
  /// after each step (for a second finger).
  async drag(from, to, ms = 600, during = async () => {}) {
    const steps = 24;
    await this.press(0, from);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      const k = t * t * (3 - 2 * t);
      await new Promise((done) => setTimeout(done, ms / steps));
      await this.move(0, [from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k]);
      await during(i);
    }
    await new Promise((done) => setTimeout(done, 50));
    await this.lift(0);
  }
}
