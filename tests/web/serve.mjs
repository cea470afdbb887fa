// node serve.mjs DIR [ADDRESS] [PORT]: serves the web build until stopped.
import { serve } from "./static_server.mjs";

const [dir, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
if (!dir) {
  console.error("usage: node serve.mjs DIR [ADDRESS] [PORT]");
  process.exit(2);
}
await serve(dir, host, Number(port));
console.log(`serving ${dir} on http://${host}:${port}/`);
