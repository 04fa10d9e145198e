#!/usr/bin/python3
"""The page's server: what it serves, how, and what it refuses."""
import gzip
import http.client
import os
import pathlib
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import serve  # noqa: E402


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        base = pathlib.Path(cls.tmp.name)
        cls.site = base / "site"
        (cls.site / "sub").mkdir(parents=True)
        (base / "secret.txt").write_text("outside the site")
        cls.files = {
            "index.html": b"<!doctype html><title>t</title>" * 20,
            "snowbridge.js": b"console.log('hi');" * 50,
            "snowbridge.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 8,
            "snowbridge.data": bytes(4000),
            "sub/index.html": b"<p>sub</p>",
            "shot.png": b"\x89PNG" + bytes(300),
        }
        for name, body in cls.files.items():
            (cls.site / name).write_bytes(body)
        os.symlink(base / "secret.txt", cls.site / "link-out")
        cls.server = serve.make_server(str(cls.site), "127.0.0.1", 0)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def request(self, method, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request(method, path, headers=headers or {})
            r = conn.getresponse()
            return r.status, dict(r.getheaders()), r.read()
        finally:
            conn.close()

    def test_each_kind_of_file_has_the_type_a_browser_needs(self):
        cases = [
            ("/", "index.html", "text/html; charset=utf-8"),
            ("/index.html", "index.html", "text/html; charset=utf-8"),
            ("/snowbridge.js", "snowbridge.js", "text/javascript; charset=utf-8"),
            ("/snowbridge.wasm", "snowbridge.wasm", "application/wasm"),
            ("/snowbridge.data?v=2", "snowbridge.data", "application/octet-stream"),
            ("/sub/", "sub/index.html", "text/html; charset=utf-8"),
            ("/shot.png", "shot.png", "image/png"),
        ]
        for path, name, kind in cases:
            with self.subTest(path=path):
                status, headers, body = self.request("GET", path)
                self.assertEqual(status, 200)
                self.assertEqual(headers["Content-Type"], kind)
                self.assertEqual(body, self.files[name])
                self.assertEqual(headers["Cache-Control"], "no-cache")

    def test_compresses_for_a_browser_that_asks_and_only_then(self):
        status, headers, body = self.request("GET", "/snowbridge.wasm", {"Accept-Encoding": "br, gzip;q=0.8"})
        self.assertEqual(status, 200)
        self.assertEqual(headers.get("Content-Encoding"), "gzip")
        self.assertEqual(int(headers["Content-Length"]), len(body))
        self.assertLess(len(body), len(self.files["snowbridge.wasm"]))
        self.assertEqual(gzip.decompress(body), self.files["snowbridge.wasm"])
        self.assertEqual(headers["Vary"], "Accept-Encoding")

        for asks in [{}, {"Accept-Encoding": "br"}, {"Accept-Encoding": "gzipx"}]:
            with self.subTest(asks=asks):
                _, headers, body = self.request("GET", "/snowbridge.wasm", asks)
                self.assertNotIn("Content-Encoding", headers)
                self.assertEqual(body, self.files["snowbridge.wasm"])
        _, headers, body = self.request("GET", "/shot.png", {"Accept-Encoding": "gzip"})
        self.assertNotIn("Content-Encoding", headers, "pictures are compressed already")

    def test_a_rebuilt_file_is_served_fresh(self):
        path = self.site / "snowbridge.js"
        before = self.request("GET", "/snowbridge.js", {"Accept-Encoding": "gzip"})[2]
        path.write_bytes(b"console.log('rebuilt');" * 40)
        os.utime(path, ns=(1, 10**18))
        try:
            after = self.request("GET", "/snowbridge.js", {"Accept-Encoding": "gzip"})[2]
            self.assertEqual(gzip.decompress(after), path.read_bytes())
            self.assertNotEqual(before, after)
        finally:
            path.write_bytes(self.files["snowbridge.js"])

    def test_nothing_outside_the_folder_by_any_spelling(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/sub/../../secret.txt", "/%2e%2e%2fsecret.txt",
                     "/sub/..%2f..%2fsecret.txt", "/..%5csecret.txt", "/link-out", "//etc/passwd",
                     "/%00index.html", "/missing.js", "/sub/missing/"]:
            with self.subTest(path=path):
                status, _, body = self.request("GET", path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside the site", body)

    def test_read_only(self):
        for method in ["POST", "PUT", "DELETE", "PATCH"]:
            with self.subTest(method=method):
                status, _, _ = self.request(method, "/index.html")
                self.assertEqual(status, 405)
        self.assertEqual((self.site / "index.html").read_bytes(), self.files["index.html"])
        status, headers, body = self.request("HEAD", "/snowbridge.data")
        self.assertEqual(status, 200)
        self.assertEqual(int(headers["Content-Length"]), len(self.files["snowbridge.data"]))
        self.assertEqual(body, b"")


if __name__ == "__main__":
    unittest.main()
