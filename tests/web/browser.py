"""Headless Chromium at a phone's viewport, driven through Selenium, and the web build served on a
free loopback port. Shared by the browser tests and bench/web_rows."""
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = ROOT / "build" / "web"

PHONE = {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3.0, "mobile": True, "touch": True},
         "userAgent": "Mozilla/5.0 (Linux; Android 13; Phone) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/120.0 Mobile Safari/537.36"}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """scripts/web serve's server, on its own port; stop() and start() again on the same port."""

    def __init__(self):
        self.port = free_port()
        self.process = None

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, str(ROOT / "web" / "serve.py"), "--port", str(self.port), "--dir", str(SITE)],
            stdout=subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.5).close()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("the server did not start")

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(10)
            self.process = None

    def url(self, args=None):
        base = f"http://127.0.0.1:{self.port}/"
        return base if args is None else base + "?args=" + args.replace(" ", "%20").replace(">", "%3E")


def chromium_path():
    found = os.environ.get("SOULGATE_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("chromium not found (install it with scripts/deps, or set SOULGATE_CHROMIUM)")
    return found


def start_browser(profile, window=None, mobile=True, extra=()):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_path()
    for flag in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--autoplay-policy=user-gesture-required", f"--user-data-dir={profile}",
                 "--disable-renderer-backgrounding", "--disable-background-timer-throttling", *extra):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    if window:
        options.add_argument(f"--window-size={window[0]},{window[1]}")
    if mobile:
        options.add_experimental_option("mobileEmulation", PHONE)
    driver_path = os.environ.get("SOULGATE_CHROMEDRIVER") or shutil.which("chromedriver")
    service = Service(driver_path) if driver_path else Service()
    driver = webdriver.Chrome(options=options, service=service)
    driver.set_script_timeout(120)
    return driver


def wait_for(driver, script, timeout, what):
    """Polls a JS expression until it is truthy; its value, or an AssertionError naming `what`."""
    deadline = time.time() + timeout
    value = None
    while time.time() < deadline:
        value = driver.execute_script("return " + script)
        if value:
            return value
        if driver.execute_script("return window.soulgate && soulgate.status()") == "failed":
            raise AssertionError(f"{what}: the page failed: " +
                                 driver.execute_script("return document.getElementById('message').textContent"))
        time.sleep(0.2)
    raise AssertionError(f"{what}: not within {timeout} s (last {value!r}); log: " +
                         "\n".join(driver.execute_script("return window.soulgate ? soulgate.log() : []")[-20:]))


class Session:
    """A browser with a fresh profile and the server, for one test class."""

    def __init__(self, **browser):
        self.profile = tempfile.mkdtemp(prefix="soulgate-chromium-")
        self.server = Server()
        self.server.start()
        self.driver = start_browser(self.profile, **browser)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.stop()
            shutil.rmtree(self.profile, ignore_errors=True)
